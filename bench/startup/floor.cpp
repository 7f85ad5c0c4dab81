// The floor for the start-up benchmark: what Qt itself costs to show a window
// with the same controls at the same places, and nothing else.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Floor"));
    (new QWidget(&window))->setGeometry(167, 33, 186, 41);
    (new QPushButton(QStringLiteral("Übernehmen"), &window))->setGeometry(40, 97, 129, 41);
    (new QPushButton(QStringLiteral("Farbe wählen"), &window))->setGeometry(351, 97, 145, 41);
    (new QLabel(QStringLiteral("Wert:"), &window))->setGeometry(98, 169, 43, 19);
    (new QLineEdit(QStringLiteral("0"), &window))->setGeometry(167, 166, 186, 27);
    window.resize(529, 229);
    window.show();
    return app.exec();
}
