/*
 * Builds the controls that define a color and keeps them showing one and the same color. What the
 * user does in the planes, boxes or hex field goes out as a signal; the owner answers with
 * showColor, which writes the new state into all of them. The last color shown stays in rgb_,
 * against which the hex text is judged. Writing a value must not be taken for user input, so the
 * boxes are blocked while they are set and the hex text passes through HexDefines.
 */
#include "DefineColorPart.h"

#include "Native.h"
#include "webcolor.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>

namespace vcl {

using qt::ToQColor;
using qt::ToStringView;

TDefineColorPart::TDefineColorPart(QWidget* parent)
    : QWidget(parent)
    , field_(new THueSatField(this))
    , lumBar_(new TLuminanceBar(this))
    , preview_(new TColorPreview(this))
{
    field_->setObjectName(QStringLiteral("hueSatField"));
    field_->setAccessibleName(QString::fromStdU16String(HueSatFieldName));
    lumBar_->setObjectName(QStringLiteral("lumBar"));
    lumBar_->setAccessibleName(QString::fromStdU16String(LuminanceBarName));
    preview_->setObjectName(QStringLiteral("preview"));
    preview_->setAccessibleName(QString::fromStdU16String(PreviewText));

    // In the order of TColorBox, as the index also picks the box's design and is cast to the enum
    // when a value is reported.
    static constexpr const char* boxNames[ColorBoxCount] = {"hueBox", "satBox", "lumBox", "redBox", "greenBox", "blueBox"};
    auto* pickers = new QHBoxLayout;
    pickers->addWidget(field_);
    pickers->addWidget(lumBar_);
    auto* grid = new QGridLayout;
    grid->addWidget(preview_, 0, 0, 2, 1, Qt::AlignTop);
    grid->addWidget(new QLabel(QString::fromStdU16String(PreviewText), this), 2, 0);
    for (int b = 0; b < ColorBoxCount; ++b) {
        const TColorBoxDesign& design = ColorBoxes[std::size_t(b)];
        auto* box = new QSpinBox(this);
        box->setObjectName(QLatin1String(boxNames[b]));
        box->setRange(0, design.Max);
        box->setButtonSymbols(QAbstractSpinBox::NoButtons);
        box->setFixedWidth(40);
        boxes_[std::size_t(b)] = box;
        // Three boxes to a column pair, to the right of the preview in column 0: box 4 (greenBox)
        // gets row 1 and column 3 for its label, and the box itself goes in column 4.
        const int row = b % 3, column = 1 + b / 3 * 2;
        auto* label = new QLabel(QString::fromStdU16String(design.Label), this);
        label->setBuddy(box);
        grid->addWidget(label, row, column, Qt::AlignRight);
        grid->addWidget(box, row, column + 1);
        connect(box, &QSpinBox::valueChanged, this, [this, b](int value) { emit boxDefined(TColorBox(b), value); });
    }
    hexBox_ = new QLineEdit(this);
    hexBox_->setObjectName(QStringLiteral("hexBox"));
    hexBox_->setAccessibleDescription(QString::fromStdU16String(HexDescription));
    auto* hexLabel = new QLabel(QString::fromStdU16String(HexLabelText), this);
    hexLabel->setBuddy(hexBox_);
    grid->addWidget(hexLabel, 3, 1, Qt::AlignRight);
    grid->addWidget(hexBox_, 3, 2, 1, 3);
    // Not only typed text: a screen reader sets the whole text at once. The
    // text that showHex writes names the current color and changes nothing.
    connect(hexBox_, &QLineEdit::textChanged, this, &TDefineColorPart::hexEdited);
    connect(hexBox_, &QLineEdit::editingFinished, this, &TDefineColorPart::hexFinished);
    // The filter sees a key before the line edit does, so an Enter it keeps does not lead to
    // editingFinished.
    hexBox_->installEventFilter(this);

    auto* add = new QPushButton(QString::fromStdU16String(AddCustomColorText), this);
    add->setObjectName(QStringLiteral("addButton"));
    auto* part = new QVBoxLayout(this);
    part->setContentsMargins(0, 0, 0, 0);
    part->addLayout(pickers);
    part->addLayout(grid);
    part->addWidget(add);

    // The pair's type is spelled out because the two planes are of different classes and the loop
    // needs their common base.
    for (auto [plane, widget] : {std::pair<TPlane, TColorPlane*>{TPlane::HueSat, field_}, {TPlane::Luminance, lumBar_}}) {
        connect(widget, &TColorPlane::picked, this, [this, p = plane](TPlanePoint point) { emit planePicked(p, point); });
        connect(widget, &TColorPlane::keyPressed, this, [this, p = plane](TKey key) { emit planeKeyPressed(p, key); });
    }
    connect(add, &QPushButton::clicked, this, &TDefineColorPart::addClicked);
    // Comes last, as it writes to every box and to the hex field, which must exist by then.
    showColor(TChooserState());
}

void TDefineColorPart::showColor(const TChooserState& state)
{
    // Set before showHex below: that compares the text with rgb_, and the text it writes comes
    // back through hexEdited, to be judged against rgb_ too.
    rgb_ = state.Color();
    field_->setHsl(state.Hsl());
    lumBar_->setHsl(state.Hsl());
    preview_->setColor(ToQColor(rgb_).rgb());
    for (int b = 0; b < ColorBoxCount; ++b) {
        QSpinBox* box = boxes_[std::size_t(b)];
        // A box that already holds the value is left alone, so the text and cursor of the one
        // being typed in are not disturbed. For the others the blocker keeps valueChanged from
        // reporting the shown number as one the user defined.
        if (const int value = state.BoxValue(TColorBox(b)); box->value() != value) {
            const QSignalBlocker blocker(box);
            box->setValue(value);
        }
    }
    showHex();
}

void TDefineColorPart::focusField() { field_->setFocus(); }

void TDefineColorPart::focusHex()
{
    hexBox_->setFocus(Qt::OtherFocusReason);
    hexBox_->selectAll();
}

void TDefineColorPart::showHex()
{
    // The focus counts in this decision, because the text may be one the user is still typing.
    if (HexShowsColorAgain(ToStringView(hexBox_->text()), hexBox_->hasFocus(), rgb_))
        hexBox_->setText(QString::fromStdU16String(colorvalue::ColorToWebHex(rgb_)));
}

void TDefineColorPart::hexEdited(const QString& text) { takeHex(text, THexMoment::Typing); }

// Enter, or the focus leaving: a text that is no color gives way to the color
// it did not change.
void TDefineColorPart::hexFinished()
{
    // The text is taken before showHex may replace it. A receiver called directly may run
    // showColor during the emit, so showHex then works with the new rgb_.
    takeHex(hexBox_->text(), THexMoment::Finished);
    showHex();
}

void TDefineColorPart::takeHex(const QString& text, THexMoment moment)
{
    // No color comes back when the text defines none at this moment, and then nothing is reported.
    if (const auto color = HexDefines(ToStringView(text), moment, rgb_))
        emit colorDefined(*color);
}

// Enter that does not confirm stays in the field, which shows the color again, selected.
bool TDefineColorPart::eventFilter(QObject* watched, QEvent* event)
{
    // Return and the keypad's Enter are treated alike. An Enter that confirms is passed on, so the
    // line edit finishes editing and hexFinished runs.
    if (watched == hexBox_ && event->type() == QEvent::KeyPress) {
        const auto& press = static_cast<const QKeyEvent&>(*event);
        const int key = press.key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && PartHearsKey(qt::ToShiftState(press))
            && !HexEnterConfirms(ToStringView(hexBox_->text()))) {
            showHex();
            hexBox_->selectAll();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace vcl
