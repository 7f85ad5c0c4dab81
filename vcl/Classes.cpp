/*
 * Keeps the ownership tree of components and runs event handlers. An owner holds its components by
 * unique_ptr and each points back to it, so a component can go first or be released by its owner;
 * either path cuts the link so that nothing is deleted twice.
 */
#include "Classes.h"

#include "Application.h"

#include <algorithm>

namespace vcl {

TComponent::TComponent(TComponent* AOwner) : owner_(AOwner)
{
    // If a derived constructor throws later, the destructor below takes this entry out again.
    if (owner_)
        owner_->components_.emplace_back(this);
}

TComponent::~TComponent()
{
    DestroyComponents();
    // A component released before its owner leaves the owner's list.
    if (owner_) {
        auto& siblings = owner_->components_;
        const auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
        if (it != siblings.end()) {
            (void)it->release();
            // The entry is empty after release(); erased while full, it would delete this
            // component again.
            siblings.erase(it);
        }
    }
}

void TComponent::DestroyComponents()
{
    while (!components_.empty()) {
        // Out of the list first, so that the component's destructor finds nothing to remove.
        std::unique_ptr<TComponent> last = std::move(components_.back());
        components_.pop_back();
        last->owner_ = nullptr;
    }
}

TComponent* TComponent::FindComponent(std::string_view name) const
{
    const auto it = std::find_if(components_.begin(), components_.end(), [name](const auto& c) { return c->Name() == name; });
    return it == components_.end() ? nullptr : it->get();
}

void CallEvent(const TNotifyEvent& handler, TObject* Sender)
{
    if (!handler)
        return;
    // With no application to report to, exceptions pass to the caller.
    if (!Application) {
        handler(Sender);
        return;
    }
    try {
        handler(Sender);
    } catch (const std::exception& e) {
        Application->ShowException(e);
    }
}

} // namespace vcl
