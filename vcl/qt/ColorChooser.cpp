#include "ColorChooser.h"

#include "BasicColorsPart.h"
#include "DefineColorPart.h"
#include "ScreenPickPart.h"

#include <QBoxLayout>
#include <QPushButton>

namespace vcl {

TColorChooser::TColorChooser(QWidget* parent, const TScreenPick::Factory& pickWay)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , basic_(new TBasicColorsPart(this))
    , defineButton_(new QPushButton(QStringLiteral("Farben &definieren >>"), this))
    , pick_(new TScreenPickPart(this, pickWay))
{
    setObjectName(QStringLiteral("ColorChooser"));
    setWindowTitle(QStringLiteral("Farbe"));
    defineButton_->setObjectName(QStringLiteral("defineButton"));

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Abbrechen"), this);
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

    connect(basic_, &TBasicColorsPart::colorChosen, this, [this](QRgb rgb) { setColor(rgb); });
    connect(defineButton_, &QPushButton::clicked, this, &TColorChooser::expand);
    connect(pick_, &TScreenPickPart::picked, this, &TColorChooser::takePicked);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    setCurrentColor(Qt::black);
}

void TColorChooser::setCurrentColor(const QColor& color)
{
    setColor(color.rgb());
    basic_->markWellOf(rgb_);
}

std::uint32_t TColorChooser::customColor(int slot) const { return basic_->customColor(slot); }

void TColorChooser::setCustomColor(int slot, std::uint32_t value) { basic_->setCustomColor(slot, value); }

const colorvalue::CustomColorSlots& TColorChooser::customColors() const { return basic_->customColors(); }

void TColorChooser::expand()
{
    if (isExpanded())
        return;
    define_ = new TDefineColorPart(this);
    define_->showColor(rgb_, hsl_);
    connect(define_, &TDefineColorPart::hslDefined, this, [this](THsl hsl) { defined(HslToRgb(hsl), hsl); });
    connect(define_, &TDefineColorPart::rgbDefined, this, [this](QRgb rgb) { defined(rgb, RgbToHsl(rgb)); });
    connect(define_, &TDefineColorPart::addClicked, this, [this] { basic_->addCustomColor(rgb_); });
    layout()->addWidget(define_);
    // Shown now rather than later by the layout, so that the size and the
    // focus are right at once.
    define_->show();
    layout()->activate();
    define_->focusField();
    defineButton_->setEnabled(false);
}

void TColorChooser::done(int result)
{
    pick_->cancel();
    QDialog::done(result);
}

void TColorChooser::setColor(QRgb rgb, THsl hsl)
{
    rgb_ = rgb | 0xFF000000u;
    hsl_ = hsl;
    if (define_)
        define_->showColor(rgb_, hsl_);
}

void TColorChooser::defined(QRgb rgb, THsl hsl)
{
    setColor(rgb, hsl);
    basic_->clearMark();
}

void TColorChooser::takePicked(QRgb rgb)
{
    expand();
    defined(rgb, RgbToHsl(rgb));
    define_->focusHex();
}

} // namespace vcl
