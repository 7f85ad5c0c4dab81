/*
 * Builds the part of the chooser that defines a color and passes traffic both ways between its
 * widgets and the chooser's flow. User input goes out as signals, or through the key acts, which
 * answer at once whether the key is kept; the flow sends values back through showPlanes, showBox
 * and setHexText. Those last two block signals while they write, so that a value shown is not
 * taken for one typed.
 */
#include "QtDefineColorPart.h"

#include "QtNative.h"
#include "boxnumber.h"
#include "private/HexRules.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>

namespace vcl {

using qt::ToStringView;

// A number box: a spin box for assistive tools, which holds whatever text a
// box may hold as it is typed (BoxTextTypable), a number past its scale
// included, so that the chooser's flow decides what such a number means.
class TNumberBox : public QSpinBox {
public:
    explicit TNumberBox(QWidget* parent) : QSpinBox(parent) {}
    using QAbstractSpinBox::lineEdit;

protected:
    // Empty text is Intermediate, so that a box can be cleared before a new number is typed. The
    // box's maximum is not checked here: with a maximum of 240, "999" is accepted if
    // BoxTextTypable allows it, and stays readable through boxText.
    QValidator::State validate(QString& text, int&) const override
    {
        if (text.isEmpty())
            return QValidator::Intermediate;
        return colorvalue::BoxTextTypable(ToStringView(text)) ? QValidator::Acceptable : QValidator::Invalid;
    }
    int valueFromText(const QString& text) const override
    {
        // Text that gives no number keeps the value the box already has.
        return colorvalue::BoxTextToInt(ToStringView(text), maximum()).value_or(value());
    }
};

namespace {

void Place(QGridLayout* grid, QWidget* widget, const TGridArea& area, Qt::Alignment alignment = {})
{
    grid->addWidget(widget, area.Row, area.Column, area.Rows, area.Columns, alignment);
}

} // namespace

// Every widget made here has this part as its parent, so Qt deletes them and the members are plain
// pointers. Qt's default tab order follows the order of creation: field, bar, boxes, hex text,
// button. Moving a creation changes the way Tab takes.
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

    // Indexed by the same b as ColorBoxes, boxes_ and TColorBox(b), so the names must stand in the
    // order of TColorBox.
    static constexpr const char* boxNames[ColorBoxCount] = {"hueBox", "satBox", "lumBox", "redBox", "greenBox", "blueBox"};
    auto* planes = new QHBoxLayout;
    // The field under the preview's left edge, the bar at the right, as in the page.
    planes->addWidget(field_);
    planes->addStretch();
    planes->addWidget(lumBar_);
    auto* grid = new QGridLayout;
    Place(grid, preview_, PreviewArea, Qt::AlignTop);
    Place(grid, new QLabel(QString::fromStdU16String(PreviewText), this), PreviewCaptionArea);
    for (int b = 0; b < ColorBoxCount; ++b) {
        const TColorBoxDesign& design = ColorBoxes[std::size_t(b)];
        auto* box = new TNumberBox(this);
        box->setObjectName(QLatin1String(boxNames[b]));
        box->setRange(0, design.Max);
        box->setButtonSymbols(QAbstractSpinBox::NoButtons);
        box->setFixedWidth(ColorBoxWidth);
        boxes_[std::size_t(b)] = box;
        auto* label = new QLabel(QString::fromStdU16String(design.Label), this);
        label->setBuddy(box);
        Place(grid, label, BoxLabelArea(TColorBox(b)), Qt::AlignRight);
        Place(grid, box, BoxArea(TColorBox(b)));
        // textEdited comes only from the user's edits, not from text set by the program, so
        // showBox does not set off boxTyped.
        connect(box->lineEdit(), &QLineEdit::textEdited, this, [this, b] { emit boxTyped(TColorBox(b)); });
        // Comes on Enter as well as when the box loses the focus, so boxLeft can arrive while the
        // keyboard is still in the box.
        connect(box, &QSpinBox::editingFinished, this, [this, b] { emit boxLeft(TColorBox(b)); });
    }
    hexBox_ = new QLineEdit(this);
    hexBox_->setObjectName(QStringLiteral("hexBox"));
    hexBox_->setAccessibleDescription(QString::fromStdU16String(HexDescription));
    auto* hexLabel = new QLabel(QString::fromStdU16String(HexLabelText), this);
    hexLabel->setBuddy(hexBox_);
    Place(grid, hexLabel, HexLabelArea, Qt::AlignRight);
    Place(grid, hexBox_, HexArea);
    // Not only typed text: a screen reader sets the whole text at once.
    connect(hexBox_, &QLineEdit::textChanged, this, &TDefineColorPart::hexTyped);
    // Enter as well as leaving; Enter reaches the flow first (eventFilter).
    connect(hexBox_, &QLineEdit::editingFinished, this, &TDefineColorPart::hexLeft);
    hexBox_->installEventFilter(this);

    auto* add = new QPushButton(QString::fromStdU16String(AddCustomColorText), this);
    add->setObjectName(QStringLiteral("addButton"));
    auto* part = new QVBoxLayout(this);
    part->setContentsMargins(0, 0, 0, 0);
    part->addLayout(planes);
    part->addLayout(grid);
    part->addWidget(add);

    for (auto [plane, widget] : {std::pair<TPlane, TColorPlane*>{TPlane::HueSat, field_}, {TPlane::Luminance, lumBar_}}) {
        // The plane is copied into the lambda, since the loop variable is gone by the time a
        // signal arrives.
        connect(widget, &TColorPlane::pressed, this, [this, p = plane](TPoint at) { emit planePressed(p, at); });
        connect(widget, &TColorPlane::pointSet, this, [this, p = plane](TPlanePoint point) { emit planePointSet(p, point); });
    }
    connect(add, &QPushButton::clicked, this, &TDefineColorPart::addClicked);
}

void TDefineColorPart::showPlanes(const TChooserState& state)
{
    field_->setHsl(state.Hsl());
    lumBar_->setHsl(state.Hsl());
    preview_->setColor(qt::ToQColor(state.Color()).rgb());
}

// The raw text, not the spin box's value: it may be empty or past the scale while the user types.
std::u16string TDefineColorPart::boxText(TColorBox box) const
{
    return boxes_[std::size_t(box)]->text().toStdU16String();
}

void TDefineColorPart::showBox(TColorBox box, int value)
{
    TNumberBox* shown = boxes_[std::size_t(box)];
    const QSignalBlocker blocker(shown);
    // Writes the text even when the value stands: "999" gives way to 240.
    shown->setValue(value);
}

std::u16string TDefineColorPart::hexText() const { return hexBox_->text().toStdU16String(); }
bool TDefineColorPart::hexFocused() const { return hexBox_->hasFocus(); }

void TDefineColorPart::setHexText(std::u16string_view text)
{
    // hexTyped hangs on textChanged, which setText emits too. Without the blocker, text written by
    // the flow would come back to it as if typed.
    const QSignalBlocker blocker(hexBox_);
    hexBox_->setText(qt::ToQString(text));
}

// Must follow setHexText when both are wanted, since QLineEdit::setText clears the selection.
void TDefineColorPart::selectHex() { hexBox_->selectAll(); }
void TDefineColorPart::focusField() { field_->setFocus(); }
void TDefineColorPart::focusHex() { hexBox_->setFocus(Qt::OtherFocusReason); }

// Each plane keeps its own copy of act, bound to its TPlane. The wrapper is never empty, even
// around an empty act, and calling that would throw std::bad_function_call: act must hold a
// function.
void TDefineColorPart::setPlaneKeyAct(const std::function<bool(TPlane, TKey, TShiftState)>& act)
{
    for (auto [plane, widget] : {std::pair<TPlane, TColorPlane*>{TPlane::HueSat, field_}, {TPlane::Luminance, lumBar_}})
        widget->keyAct = [act, p = plane](TKey key, TShiftState shift) { return act(p, key, shift); };
}

// Enter that the flow keeps stays in the field; else it goes on to the dialog.
bool TDefineColorPart::eventFilter(QObject* watched, QEvent* event)
{
    // An unset hexEnterAct counts as not keeping the key, and Enter goes the usual way.
    if (watched == hexBox_ && event->type() == QEvent::KeyPress && hexEnterAct) {
        const auto& press = static_cast<const QKeyEvent&>(*event);
        // ToKey makes Return and the keypad's Enter one key. Returning true stops the press before
        // the field sees it, so a kept Enter brings no editingFinished, and thus no hexLeft,
        // either.
        if (qt::ToKey(press.key()) == TKey::Enter && hexEnterAct(qt::ToShiftState(press)))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace vcl
