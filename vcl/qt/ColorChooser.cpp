#include "ColorChooser.h"

#include "Native.h"
#include "ScreenPick.h"
#include "SysUtils.h"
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

using qt::FromQColor;
using qt::ToQColor;
using qt::ToStringView;

namespace {

constexpr int WellColumns = 8;

// The basic colors, row by row, as 0xRRGGBB.
constexpr std::array<QRgb, 48> BasicColors = {
    0xFF8080, 0xFFFF80, 0x80FF80, 0x00FF80, 0x80FFFF, 0x0080FF, 0xFF80C0, 0xFF80FF,
    0xFF0000, 0xFFFF00, 0x80FF00, 0x00FF40, 0x00FFFF, 0x0080C0, 0x8080C0, 0xFF00FF,
    0x804040, 0xFF8040, 0x00FF00, 0x008080, 0x004080, 0x8080FF, 0x800040, 0xFF0080,
    0x800000, 0xFF8000, 0x008000, 0x008040, 0x0000FF, 0x0000A0, 0x800080, 0x8000FF,
    0x400000, 0x804000, 0x004000, 0x004040, 0x000080, 0x000040, 0x400040, 0x400080,
    0x000000, 0x808000, 0x808040, 0x808080, 0x408080, 0xC0C0C0, 0x404040, 0xFFFFFF,
};

QRgb SlotToRgb(std::uint32_t slot) { return ToQColor(static_cast<TColor>(slot)).rgb(); }

int IndexOf(const TColorWellGrid& grid, QRgb rgb)
{
    for (int i = 0; i < grid.count(); ++i)
        if (grid.color(i) == rgb)
            return i;
    return -1;
}

QLabel* BuddyLabel(const QString& text, QWidget* buddy, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

} // namespace

TColorChooser::TColorChooser(QWidget* parent, const TScreenPick::Factory& pickWay)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , basic_(new TColorWellGrid(6, WellColumns, this))
    , customWells_(new TColorWellGrid(2, WellColumns, this))
    , defineButton_(new QPushButton(QStringLiteral("Farben &definieren >>"), this))
    , pickButton_(new QPushButton(QStringLiteral("&Vom Bildschirm"), this))
    , pickNote_(new QLabel(this))
{
    setObjectName(QStringLiteral("ColorChooser"));
    setWindowTitle(QStringLiteral("Farbe"));
    custom_.fill(colorvalue::UnsetCustomColor);

    basic_->setObjectName(QStringLiteral("basicColors"));
    customWells_->setObjectName(QStringLiteral("customColors"));
    defineButton_->setObjectName(QStringLiteral("defineButton"));
    pickButton_->setObjectName(QStringLiteral("pickButton"));
    pickNote_->setObjectName(QStringLiteral("pickNote"));
    pickNote_->setWordWrap(true);
    // As wide as the wells: a note makes the chooser taller, never wider.
    pickNote_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    pickNote_->hide();
    QString noWay;
    usePick(pickWay(this, noWay));
    if (!screenPick_) {
        pickButton_->setEnabled(false);
        pickButton_->setToolTip(noWay);
    }
    for (int i = 0; i < basic_->count(); ++i)
        basic_->setColor(i, BasicColors[std::size_t(i)] | 0xFF000000u);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* basicPart = new QVBoxLayout;
    basicPart->addWidget(BuddyLabel(QStringLiteral("&Grundfarben:"), basic_, this));
    basicPart->addWidget(basic_);
    basicPart->addSpacing(6);
    basicPart->addWidget(BuddyLabel(QStringLiteral("&Benutzerdefinierte Farben:"), customWells_, this));
    basicPart->addWidget(customWells_);
    basicPart->addStretch();
    // Above the buttons, so that a note shown moves none of them from the bottom.
    basicPart->addWidget(pickNote_);
    basicPart->addWidget(defineButton_);
    basicPart->addWidget(pickButton_);
    basicPart->addLayout(buttons);

    // Fixed size: expanding widens the dialog to the right and keeps its place.
    auto* top = new QHBoxLayout(this);
    top->setSizeConstraint(QLayout::SetFixedSize);
    top->addLayout(basicPart);

    connect(basic_, &TColorWellGrid::wellSelected, this, [this](int i) { pickWell(basic_, i); });
    connect(customWells_, &TColorWellGrid::wellSelected, this, [this](int i) { pickWell(customWells_, i); });
    connect(defineButton_, &QPushButton::clicked, this, &TColorChooser::expand);
    connect(pickButton_, &QPushButton::clicked, this, &TColorChooser::pickFromScreen);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    setCurrentColor(Qt::black);
}

void TColorChooser::setCurrentColor(const QColor& color)
{
    setRgb(color.rgb());
    clearMarks();
    if (const int i = IndexOf(*basic_, rgb_); i >= 0)
        basic_->setSelected(i);
    else if (const int k = IndexOf(*customWells_, rgb_); k >= 0)
        customWells_->setSelected(k);
}

void TColorChooser::setCustomColor(int slot, std::uint32_t value)
{
    custom_[std::size_t(slot)] = value;
    customWells_->setColor(slot, SlotToRgb(value));
}

void TColorChooser::expand()
{
    if (isExpanded())
        return;
    buildDefinePart();
    layout()->addWidget(defined_);
    // Shown now rather than later by the layout, so that the size and the
    // focus are right at once.
    defined_->show();
    layout()->activate();
    field_->setFocus();
    defineButton_->setEnabled(false);
}

void TColorChooser::addCustomColor()
{
    const int slot = customWells_->current();
    setCustomColor(slot, static_cast<std::uint32_t>(FromQColor(QColor(rgb_))));
    basic_->setSelected(-1);
    customWells_->setSelected(slot);
    customWells_->setCurrent((slot + 1) % customWells_->count());
}

void TColorChooser::pickFromScreen()
{
    // A press while a pick runs or ends is the second half of a double
    // click, or a key held down: it would only ask again.
    if (!screenPick_ || screenPick_->running())
        return;
    pickNote_->hide();
    pickNote_->clear();
    pickButton_->setAccessibleDescription(QString());
    screenPick_->start();
}

void TColorChooser::usePick(TScreenPick* pick)
{
    screenPick_ = pick;
    if (!pick)
        return;
    pick->setParent(this);
    pickButton_->setToolTip(QStringLiteral("Eine Farbe irgendwo auf dem Bildschirm aufnehmen"));
    connect(pick, &TScreenPick::picked, this, &TColorChooser::takePicked);
    connect(pick, &TScreenPick::ended, this, &TColorChooser::pickEnded);
}

void TColorChooser::done(int result)
{
    if (screenPick_)
        screenPick_->cancel();
    QDialog::done(result);
}

void TColorChooser::pickEnded(TScreenPick::Ending why, const QString& note)
{
    if (why == TScreenPick::Ending::Unavailable) {
        pickButton_->setEnabled(false);
        pickButton_->setToolTip(note);
        pickButton_->setAccessibleDescription(note);
        return;
    }
    // Where the user looks, and for a screen reader on the button that keeps the focus.
    pickNote_->setText(note);
    pickNote_->setVisible(!note.isEmpty());
    pickButton_->setAccessibleDescription(note);
}

void TColorChooser::takePicked(QRgb rgb)
{
    expand();
    setRgb(rgb);
    clearMarks();
    hexBox_->setFocus(Qt::OtherFocusReason);
    hexBox_->selectAll();
}

void TColorChooser::buildDefinePart()
{
    defined_ = new QWidget(this);
    field_ = new THueSatField(defined_);
    field_->setObjectName(QStringLiteral("hueSatField"));
    field_->setAccessibleName(QStringLiteral("Farbton und Sättigung"));
    lumBar_ = new TLuminanceBar(defined_);
    lumBar_->setObjectName(QStringLiteral("lumBar"));
    lumBar_->setAccessibleName(QStringLiteral("Helligkeit"));
    preview_ = new TColorPreview(defined_);
    preview_->setObjectName(QStringLiteral("preview"));
    preview_->setAccessibleName(QStringLiteral("Farbe|Basis"));

    struct BoxDesign {
        const char* name;
        const char* label;
        int max;
    };
    static constexpr BoxDesign designs[BoxCount] = {
        {"hueBox", "Farb&ton:", HslMax - 1}, {"satBox", "&Sätt.:", HslMax}, {"lumBox", "He&ll.:", HslMax},
        {"redBox", "&Rot:", 255},           {"greenBox", "Gr&ün:", 255},   {"blueBox", "Bl&au:", 255},
    };
    auto* pickers = new QHBoxLayout;
    pickers->addWidget(field_);
    pickers->addWidget(lumBar_);
    auto* grid = new QGridLayout;
    grid->addWidget(preview_, 0, 0, 2, 1, Qt::AlignTop);
    grid->addWidget(new QLabel(QStringLiteral("Farbe|Basis"), defined_), 2, 0);
    for (int b = 0; b < BoxCount; ++b) {
        auto* box = new QSpinBox(defined_);
        box->setObjectName(QLatin1String(designs[b].name));
        box->setRange(0, designs[b].max);
        box->setButtonSymbols(QAbstractSpinBox::NoButtons);
        box->setFixedWidth(40);
        boxes_[std::size_t(b)] = box;
        const int row = b % 3, column = 1 + b / 3 * 2;
        auto* label = BuddyLabel(QString::fromUtf8(designs[b].label), box, defined_);
        grid->addWidget(label, row, column, Qt::AlignRight);
        grid->addWidget(box, row, column + 1);
        connect(box, &QSpinBox::valueChanged, this, [this, b] { boxChanged(Box(b)); });
    }
    hexBox_ = new QLineEdit(defined_);
    hexBox_->setObjectName(QStringLiteral("hexBox"));
    hexBox_->setAccessibleDescription(QStringLiteral(
        "Die Farbe als #RRGGBB, Rot zuerst wie im Web; anders als die hexadezimale Form des Werts, $BBGGRR."));
    grid->addWidget(BuddyLabel(QStringLiteral("He&x:"), hexBox_, defined_), 3, 1, Qt::AlignRight);
    grid->addWidget(hexBox_, 3, 2, 1, 3);
    // Not only typed text: a screen reader sets the whole text at once. The
    // text that showHex writes names the current color and changes nothing.
    connect(hexBox_, &QLineEdit::textChanged, this, &TColorChooser::hexEdited);
    connect(hexBox_, &QLineEdit::editingFinished, this, &TColorChooser::hexFinished);
    hexBox_->installEventFilter(this);

    auto* add = new QPushButton(QStringLiteral("Farben &hinzufügen"), defined_);
    add->setObjectName(QStringLiteral("addButton"));
    auto* part = new QVBoxLayout(defined_);
    part->setContentsMargins(0, 0, 0, 0);
    part->addLayout(pickers);
    part->addLayout(grid);
    part->addWidget(add);

    connect(field_, &THueSatField::hueSatPicked, this, [this](int hue, int sat) {
        setHsl({hue, sat, hsl_.lum});
    });
    connect(lumBar_, &TLuminanceBar::lumPicked, this, [this](int lum) { setHsl({hsl_.hue, hsl_.sat, lum}); });
    connect(add, &QPushButton::clicked, this, &TColorChooser::addCustomColor);
    showColor();
}

void TColorChooser::pickWell(TColorWellGrid* grid, int index)
{
    (grid == basic_ ? customWells_ : basic_)->setSelected(-1);
    setRgb(grid->color(index));
}

void TColorChooser::setRgb(QRgb rgb)
{
    rgb_ = rgb | 0xFF000000u;
    hsl_ = RgbToHsl(rgb_);
    showColor();
}

// Keeps the hue, saturation and luminance as given: read back from the RGB
// they would drift while the user types or drags.
void TColorChooser::setHsl(THsl hsl)
{
    hsl_ = hsl;
    rgb_ = HslToRgb(hsl);
    clearMarks();
    showColor();
}

void TColorChooser::boxChanged(Box box)
{
    const auto value = [this](Box b) { return boxes_[std::size_t(b)]->value(); };
    if (box <= Lum)
        return setHsl({value(Hue), value(Sat), value(Lum)});
    setRgb(qRgb(value(Red), value(Green), value(Blue)));
    clearMarks();
}

void TColorChooser::showColor()
{
    if (!isExpanded())
        return;
    field_->setHueSat(hsl_.hue, hsl_.sat);
    lumBar_->setHsl(hsl_);
    preview_->setColor(rgb_);
    const int values[BoxCount] = {hsl_.hue, hsl_.sat, hsl_.lum, qRed(rgb_), qGreen(rgb_), qBlue(rgb_)};
    for (int b = 0; b < BoxCount; ++b) {
        QSpinBox* box = boxes_[std::size_t(b)];
        if (box->value() != values[b]) {
            const QSignalBlocker blocker(box);
            box->setValue(values[b]);
        }
    }
    showHex();
}

// Left as typed while it already names the color: "#c0ffee" is not rewritten
// under the typist's hands.
void TColorChooser::showHex()
{
    const TColor current = FromQColor(QColor(rgb_));
    if (hexBox_->hasFocus() && colorvalue::WebHexToColor(ToStringView(hexBox_->text())) == current)
        return;
    hexBox_->setText(QString::fromStdU16String(colorvalue::ColorToWebHex(current)));
}

// While the text changes, only six digits are a color: "#123" may be on its
// way to "#123456", and "#12345" is on its way to something not yet known.
void TColorChooser::hexEdited(const QString& text)
{
    takeHex(text, colorvalue::WebHexForms::SixDigits);
}

// Enter, or the focus leaving: the short form counts now, and a text that is
// no color gives way to the color it did not change.
void TColorChooser::hexFinished()
{
    takeHex(hexBox_->text(), colorvalue::WebHexForms::SixOrThreeDigits);
    showHex();
}

void TColorChooser::takeHex(const QString& text, colorvalue::WebHexForms forms)
{
    const auto color = colorvalue::WebHexToColor(ToStringView(text), forms);
    if (!color || *color == FromQColor(QColor(rgb_)))
        return;
    setRgb(ToQColor(*color).rgb());
    clearMarks();
}

// Enter on a text that is no color would confirm the color it did not
// change. It stays in the field instead, which shows that color again,
// selected: a second Enter confirms what is shown.
bool TColorChooser::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == hexBox_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !colorvalue::WebHexToColor(ToStringView(hexBox_->text()))) {
            showHex();
            hexBox_->selectAll();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TColorChooser::clearMarks()
{
    basic_->setSelected(-1);
    customWells_->setSelected(-1);
}

} // namespace vcl
