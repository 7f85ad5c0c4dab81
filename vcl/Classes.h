// Components and their ownership: whoever creates a component names its
// owner, and an owner releases what it owns when it is released.
#pragma once

#include "System.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vcl {

class TComponent : public TObject {
public:
    // The owner, if any, takes the new component over: create components
    // with `new T(owner)` and never delete them yourself.
    explicit TComponent(TComponent* AOwner);
    ~TComponent() override;

    TComponent* Owner() const { return owner_; }
    // The field's name that the design gave the component ("Button1").
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    int ComponentCount() const { return static_cast<int>(components_.size()); }
    TComponent* Components(int index) const { return components_.at(static_cast<std::size_t>(index)).get(); }
    // The owned component of that name, or null.
    TComponent* FindComponent(std::string_view name) const;

protected:
    // Releases the owned components, the last created first. A component
    // with a window calls it before its own window goes, so that no child
    // outlives the window it lives in.
    void DestroyComponents();

private:
    TComponent* owner_;
    std::string name_;
    std::vector<std::unique_ptr<TComponent>> components_;
};

// An event handler; Sender is the component whose event it is.
using TNotifyEvent = std::function<void(TObject* Sender)>;

// Runs a handler; an exception escaping it goes to the application's default
// handler, as it would from any event.
void CallEvent(const TNotifyEvent& handler, TObject* Sender);

} // namespace vcl
