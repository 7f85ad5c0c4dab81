/*
 * Builds the chooser dialog and connects its parts to the chooser's rules. What a part reports is
 * applied to the state as an act, and the state is then shown again in the parts; the public
 * setters follow the same path of changing the state first and calling ShowState after. The part
 * for defining a color does not exist until BuildDefinePart makes it, and the methods that use it
 * need it to be there. Whichever way the dialog closes, done ends a running screen pick.
 */
#include "ColorChooser.h"

#include "BasicColorsPart.h"
#include "DefineColorPart.h"
#include "Native.h"
#include "ScreenPickPart.h"

#include <QBoxLayout>
#include <QPushButton>

namespace vcl {

// The parts are created as children of the dialog, which deletes them; the members are plain
// pointers without ownership.
TColorChooser::TColorChooser(QWidget* parent, const TScreenPick::Factory& pickWay)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , basic_(new TBasicColorsPart(this))
    , defineButton_(new QPushButton(QString::fromStdU16String(DefineButtonText), this))
    , pick_(new TScreenPickPart(this, pickWay))
{
    setObjectName(QStringLiteral("ColorChooser"));
    setWindowTitle(QString::fromStdU16String(ChooserCaption));
    defineButton_->setObjectName(QStringLiteral("defineButton"));

    auto* ok = new QPushButton(QString::fromStdU16String(OkText), this);
    ok->setObjectName(QStringLiteral("okButton"));
    // Enter that no part keeps for itself presses this button.
    ok->setDefault(true);
    auto* cancel = new QPushButton(QString::fromStdU16String(CancelText), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* firstPart = new QVBoxLayout;
    firstPart->addWidget(basic_);
    // The stretch takes up spare height, so the buttons stay at the bottom when the defining part
    // makes the dialog taller.
    firstPart->addStretch();
    firstPart->addWidget(defineButton_);
    // A note the pick shows above its button moves none of the buttons from the bottom.
    firstPart->addWidget(pick_);
    firstPart->addLayout(buttons);

    // Fixed size: expanding widens the dialog to the right and keeps its place.
    auto* top = new QHBoxLayout(this);
    // The dialog always takes the layout's size hint, so adding a part resizes it without an
    // explicit resize call.
    top->setSizeConstraint(QLayout::SetFixedSize);
    top->addLayout(firstPart);

    // The arguments of the signal become the arguments of the state's method, so the two
    // signatures must match.
    connect(basic_, &TBasicColorsPart::wellClicked, this, acting(&TChooserState::ChooseWell));
    connect(basic_, &TBasicColorsPart::keyPressed, this, acting(&TChooserState::WellKey));
    // The lambda drops the checked flag that clicked carries.
    connect(defineButton_, &QPushButton::clicked, this, [this] { Expand(); });
    connect(pick_, &TScreenPickPart::picked, this, &TColorChooser::takePicked);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // Comes last because it writes to the widgets made above; the dialog thus shows a valid state
    // even before openOn.
    ShowState();
}

// Replaces both the color and all custom slots in the state before anything is shown, so the parts
// never display a mix of old and new.
void TColorChooser::openOn(colorvalue::TColor preset, const colorvalue::CustomColorSlots& customColors)
{
    State().Open(preset, customColors);
    ShowState();
}

QColor TColorChooser::currentColor() const { return qt::ToQColor(State().Color()); }

void TColorChooser::setCurrentColor(const QColor& color)
{
    State().SetColor(qt::FromQColor(color));
    ShowState();
}

// The value goes to the state as it is, without a detour through QColor that could lose bits.
void TColorChooser::setCustomColor(int slot, std::uint32_t value)
{
    State().SetCustomColor(slot, value);
    ShowState();
}

// Must run once only: a second call would add another part and lose the pointer to the first. The
// signals are connected before the part is shown, so no input goes unheard.
void TColorChooser::BuildDefinePart()
{
    define_ = new TDefineColorPart(this);
    connect(define_, &TDefineColorPart::boxDefined, this, acting(&TChooserState::DefineBox));
    connect(define_, &TDefineColorPart::colorDefined, this, acting(&TChooserState::DefineColor));
    connect(define_, &TDefineColorPart::planePicked, this, acting(&TChooserState::PickPlane));
    connect(define_, &TDefineColorPart::planeKeyPressed, this, acting(&TChooserState::PlaneKey));
    connect(define_, &TDefineColorPart::addClicked, this, acting(&TChooserState::AddCustomColor));
    // The dialog's own layout is the horizontal one, so the part lands to the right of the first
    // column.
    layout()->addWidget(define_);
    // Shown now rather than later by the layout, so that the size and the
    // focus are right at once.
    define_->show();
    // Applies the new layout immediately instead of at the next event, so the dialog already has
    // its new width when this returns.
    layout()->activate();
}

// This and the two focus methods below follow define_ without a test, so BuildDefinePart must have
// run.
void TColorChooser::ShowDefined(const TChooserState& state) { define_->showColor(state); }
void TColorChooser::FocusDefineField() { define_->focusField(); }
void TColorChooser::FocusHex() { define_->focusHex(); }
void TColorChooser::DisableDefineButton() { defineButton_->setEnabled(false); }

// OK, Cancel and the window's close button all arrive here through accept or reject. The pick is
// ended first, before the base class hides the dialog and reports the result.
void TColorChooser::done(int result)
{
    pick_->cancel();
    QDialog::done(result);
}

void TColorChooser::ShowWells(const TChooserState& state) { basic_->showWells(state); }

// The picked color is converted to the rules' color type; any alpha in the value is dropped by
// QColor.
void TColorChooser::takePicked(QRgb rgb) { TakePicked(qt::FromQColor(QColor(rgb))); }

} // namespace vcl
