/*
 * Builds the chooser dialog and joins its widgets to the flow inherited privately from
 * TChooserFlow. What the user does arrives as signals or key callbacks and is passed to the flow's
 * methods; the flow answers through the overrides here, which forward to the wells, the defining
 * part or the dialog itself. The color and the custom slots live in the flow's State(), so a
 * setter changes that first and then calls ShowState(). BuildDefinePart() has to run before any
 * override that goes through define_, since those do not test it for null.
 */
#include "QtColorChooser.h"

#include "ColorWellsPart.h"
#include "QtDefineColorPart.h"
#include "QtNative.h"
#include "QtScreenPickPart.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QPushButton>

namespace vcl {

// The order of creation (wells, define button, pick, OK, Cancel) is also Qt's default tab order,
// so moving a line here moves a stop of the Tab key.
TColorChooser::TColorChooser(QWidget* parent, const TScreenPick::Factory& pickWay)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , basic_(new TColorWellsPart(this))
    , defineButton_(new QPushButton(QString::fromStdU16String(DefineButtonText), this))
    , pick_(new TScreenPickPart(this, pickWay))
{
    setObjectName(QStringLiteral("ColorChooser"));
    setWindowTitle(QString::fromStdU16String(ChooserCaption));
    defineButton_->setObjectName(QStringLiteral("defineButton"));

    auto* ok = new QPushButton(QString::fromStdU16String(OkText), this);
    ok->setObjectName(QStringLiteral("okButton"));
    // Marks OK as the default button; the Enter press itself does not go through QDialog's
    // default-button handling, because keyPressEvent() gives it to the flow.
    ok->setDefault(true);
    auto* cancel = new QPushButton(QString::fromStdU16String(CancelText), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* firstPart = new QVBoxLayout;
    firstPart->addWidget(basic_);
    firstPart->addStretch();
    firstPart->addWidget(defineButton_);
    // A note the pick shows above its button moves none of the buttons from the bottom.
    firstPart->addWidget(pick_);
    firstPart->addLayout(buttons);

    // Fixed size: expanding widens the dialog to the right and keeps its place.
    auto* top = new QHBoxLayout(this);
    top->setSizeConstraint(QLayout::SetFixedSize);
    top->addLayout(firstPart);

    connect(basic_, &TColorWellsPart::clicked, this, [this](TWellGroup group, TPoint at) { WellClicked(group, at); });
    // A callback rather than a signal, because an answer is needed: whether the flow kept the key
    // or it has to travel on.
    basic_->setKeyAct([this](TWellGroup group, TKey key, TShiftState shift) { return WellKey(group, key, shift); });
    connect(defineButton_, &QPushButton::clicked, this, [this] { Expand(); });
    connect(pick_, &TScreenPickPart::picked, this, &TColorChooser::takePicked);
    connect(ok, &QPushButton::clicked, this, [this] { Ok(); });
    connect(cancel, &QPushButton::clicked, this, [this] { Cancel(); });

    // Comes last, when basic_ exists and virtual calls from the flow already reach this class's
    // overrides.
    ShowState();
}

void TColorChooser::openOn(colorvalue::TColor preset, const colorvalue::CustomColorSlots& customColors)
{
    State().Open(preset, customColors);
    ShowState();
}

QColor TColorChooser::currentColor() const { return qt::ToQColor(State().Color()); }

// The color is kept in the flow's TColor form, so currentColor() returns what both conversions
// leave of it, not the QColor passed in.
void TColorChooser::setCurrentColor(const QColor& color)
{
    State().SetColor(qt::FromQColor(color));
    ShowState();
}

// The slot counts from 0 to 15 and is handed on unchecked.
void TColorChooser::setCustomColor(int slot, std::uint32_t value)
{
    State().SetCustomColor(slot, value);
    ShowState();
}

// The flow's request for the defining part. All connections are made before the part is shown, and
// adding it to the dialog's horizontal layout puts it after the first column.
void TColorChooser::BuildDefinePart()
{
    define_ = new TDefineColorPart(this);
    connect(define_, &TDefineColorPart::boxTyped, this, [this](TColorBox box) { BoxTyped(box); });
    connect(define_, &TDefineColorPart::boxLeft, this, [this](TColorBox box) { BoxLeft(box); });
    connect(define_, &TDefineColorPart::hexTyped, this, [this] { HexTyped(); });
    connect(define_, &TDefineColorPart::hexLeft, this, [this] { HexLeft(); });
    connect(define_, &TDefineColorPart::planePressed, this, [this](TPlane plane, TPoint at) { PlanePressed(plane, at); });
    connect(define_, &TDefineColorPart::planePointSet, this,
            [this](TPlane plane, TPlanePoint point) { PlanePointSet(plane, point); });
    connect(define_, &TDefineColorPart::addClicked, this, [this] { AddCustomColor(); });
    define_->setPlaneKeyAct([this](TPlane plane, TKey key, TShiftState shift) { return PlaneKey(plane, key, shift); });
    define_->hexEnterAct = [this](TShiftState shift) { return HexEnter(shift); };
    layout()->addWidget(define_);
    // Shown now rather than later by the layout, so that the size and the
    // focus are right at once.
    define_->show();
    // With the SetFixedSize constraint this also resizes the dialog now, instead of at the next
    // layout event.
    layout()->activate();
}

void TColorChooser::ShowPlanes(const TChooserState& state) { define_->showPlanes(state); }
std::u16string TColorChooser::BoxText(TColorBox box) const { return define_->boxText(box); }
void TColorChooser::ShowBox(TColorBox box, int value) { define_->showBox(box, value); }
std::u16string TColorChooser::HexText() const { return define_->hexText(); }
bool TColorChooser::HexFocused() const { return define_->hexFocused(); }
void TColorChooser::SetHexText(std::u16string_view text) { define_->setHexText(text); }
void TColorChooser::SelectHex() { define_->selectHex(); }
void TColorChooser::FocusDefineField() { define_->focusField(); }
void TColorChooser::FocusHex() { define_->focusHex(); }
void TColorChooser::DisableDefineButton() { defineButton_->setEnabled(false); }
// Goes through the override of done() below, so a flow that confirms or cancels also ends a
// running pick.
void TColorChooser::Close(bool confirmed) { done(confirmed ? Accepted : Rejected); }

// A focused button takes Enter itself (autoDefault), before the dialog hears it.
void TColorChooser::keyPressEvent(QKeyEvent* event)
{
    const TKey key = qt::ToKey(event->key());
    if (key != TKey::Enter && key != TKey::Escape)
        return QDialog::keyPressEvent(event);
    // The last argument tells the flow whether a push button has the focus; with no focused widget
    // the cast gives null and the argument is false. QDialog does not see these two keys, so its
    // own Enter and Escape handling stays out.
    ChooserKey(key, qt::ToShiftState(*event), qobject_cast<QPushButton*>(focusWidget()) != nullptr);
}

void TColorChooser::done(int result)
{
    // QDialog's accept() and reject() also end in done(), so this covers closing by the title bar
    // too. The pick is cancelled first, while the dialog is still open.
    pick_->cancel();
    QDialog::done(result);
}

void TColorChooser::ShowWells(const TChooserState& state) { basic_->showWells(state); }

// QColor(rgb) ignores the alpha byte, so a picked pixel counts as opaque.
void TColorChooser::takePicked(QRgb rgb) { TakePicked(qt::FromQColor(QColor(rgb))); }

} // namespace vcl
