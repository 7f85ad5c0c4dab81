// Controls, and what a form's design is made of: one row per component, with
// the positions, texts, fonts and handlers that a form file would hold.
#pragma once

#include "Classes.h"
#include "Graphics.h"
#include "Scaling.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace vcl {

// The platform's window behind a control: a widget over Qt, a window handle
// over Win32. Each platform defines it in its own folder.
struct TNativeControl;

struct TLayerAccess;

class TControl : public TComponent {
public:
    ~TControl() override;

protected:
    // Each kind's constructor, which the platform writes, makes the window
    // and hands it over with SetNative. Constructor, destructor and SetNative
    // are the platform's too: only there is the window's type complete.
    explicit TControl(TComponent* AOwner);
    void SetNative(std::unique_ptr<TNativeControl> native);

private:
    friend struct TLayerAccess;
    std::unique_ptr<TNativeControl> native_;
};

// A control that can hold the keyboard focus.
class TWinControl : public TControl {
public:
    // Focuses it as the program does: the value field selects its text.
    void SetFocus();
    bool Focused() const;

protected:
    using TControl::TControl;
};

struct TFontProps {
    const char* Name = nullptr;
    int Height = 0; // negative: character height in pixels at 96 dpi
};

struct TWindowProps {
    const char* Caption = nullptr; // UTF-8
    int ClientWidth = 0;
    int ClientHeight = 0;
    TColor Color = clBtnFace;
    TFontProps Font;
    const char* Icon = nullptr; // the name of the program's icon among its resources
};

// Positions are in pixels at 96 dpi with the design's font.
struct TControlProps {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    const char* Caption = nullptr; // UTF-8; a field's initial text
    int FontHeight = 0;            // 0: the form's font, else the control's own
    int TabOrder = -1;             // -1: not a windowed control (labels, dialogs)
    bool TabStop = true;
    bool Default = false;          // the button that Enter clicks
    std::optional<TColor> Color = std::nullopt;
    const char* AccessibleName = nullptr; // for a control whose text does not name it

    TRect BoundsRect() const { return {Left, Top, Left + Width, Top + Height}; }
};

template <class Form>
using TFormEvent = void (Form::*)(TObject* Sender);

namespace detail {

template <auto Member>
constexpr std::string_view Signature() { return __PRETTY_FUNCTION__; }

// A field's name from a pointer to it: the compiler spells the pointer
// "&TForm2::Button1" in the signature above. Kept in an array of its own, so
// that it outlives the evaluation.
template <auto Member>
consteval auto FieldName()
{
    constexpr std::string_view signature = Signature<Member>();
    constexpr std::string_view pointer = signature.substr(signature.find("Member = &"));
    constexpr std::string_view qualified = pointer.substr(0, pointer.find_first_of(";]"));
    constexpr std::string_view name = qualified.substr(qualified.rfind("::") + 2);
    std::array<char, name.size() + 1> text{};
    name.copy(text.data(), name.size());
    return text;
}

template <auto Member>
inline constexpr auto FieldNameText = FieldName<Member>();

struct TNameProbe {
    int* Button1;
};
static_assert(std::string_view(FieldNameText<&TNameProbe::Button1>.data()) == "Button1");

} // namespace detail

// A component field of a form, with its name: the component gets that name as
// its object name, so that tests and assistive tools find it as the form
// file names it.
template <class Form, class T>
struct TField {
    T* Form::*Member;
    const char* Name;
};

template <class Form, class T>
consteval TField<Form, T> MakeField(T* Form::*member, const char* name)
{
    return {member, name};
}

// Field<&TForm2::Button1>: the field Button1, named "Button1".
template <auto Member>
inline constexpr auto Field = MakeField(Member, detail::FieldNameText<Member>.data());

// One row of a design: creates the component with the form as owner, gives
// it the field's name, stores it in its field, wires its click to the form's
// handler and applies the row to it: each kind of component says how, in its
// ApplyDesign. Returns the control if the row places it in the tab order.
// Only a control that can hold the focus has a place there: a row that gives
// another component a tab order or takes its tab stop is refused.
template <class Form>
struct TControlDesign {
    template <class T>
    TControlDesign(TField<Form, T> field, TControlProps props, TFormEvent<Form> onClick = nullptr)
        : Props(props)
        , Create([field, onClick](Form& form, const TControlProps& props, const TDesignScaling& scaling) -> TWinControl* {
            if constexpr (!std::is_base_of_v<TWinControl, T>) {
                if (props.TabOrder >= 0 || !props.TabStop)
                    throw std::logic_error(std::string(field.Name) + " cannot hold the focus: it has no tab order");
            }
            auto* component = new T(&form); // owned by the form
            component->SetName(field.Name);
            form.*field.Member = component;
            if constexpr (requires { component->OnClick; }) {
                if (onClick)
                    component->OnClick = [&form, onClick](TObject* sender) { (form.*onClick)(sender); };
            } else {
                (void)onClick; // a kind without clicks; clang warns of a capture it does not use
            }
            ApplyDesign(*component, props, scaling);
            if constexpr (std::is_base_of_v<TWinControl, T>)
                return props.TabOrder >= 0 ? component : nullptr;
            else
                return nullptr;
        })
    {
    }

    // A label that names another control: the screen reader says the label's
    // text for it (the label's focus control).
    template <class T, class U>
    TControlDesign(TField<Form, T> field, TControlProps props, U* Form::*focusControl)
        : TControlDesign(field, props)
    {
        Link = [field, focusControl](Form& form) { (form.*field.Member)->SetFocusControl(form.*focusControl); };
    }

    TControlProps Props;
    std::function<TWinControl*(Form&, const TControlProps&, const TDesignScaling&)> Create;
    std::function<void(Form&)> Link; // run once every component exists
};

template <class Form>
struct TFormDesign {
    TWindowProps Window;
    std::vector<TControlDesign<Form>> Controls; // in creation order
};

} // namespace vcl
