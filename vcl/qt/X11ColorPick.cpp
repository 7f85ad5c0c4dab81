/*
 * Runs one pick from request to outcome: the grabs are tried first, a failed or refused try
 * finishes at once, and otherwise a loupe made for this pick takes over and its outcome is passed
 * on.
 */
#include "X11ColorPick.h"

#include "X11Loupe.h"
#include "XServer.h"

#include <QWidget>

namespace vcl {

using namespace x11;

TX11ColorPick::TX11ColorPick(QWidget* dialog, std::chrono::milliseconds idleLimit)
    : TScreenPick(dialog), dialog_(dialog), idleLimit_(idleLimit)
{
}

void TX11ColorPick::start()
{
    if (!begin())
        return;
    xcb_connection_t* c = Connection();
    // The window's own X screen, which need not be the first (DISPLAY=:0.1).
    const xcb_window_t window = xcb_window_t(dialog_->window()->winId());
    const auto tree = Take(xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr));
    if (!tree)
        return finish({TPickOutcome::TEnding::Failed, 0, {}});
    if (const auto held = Grab(c, window))
        return finish({TPickOutcome::TEnding::Refused, 0, PickRefusedNote(*held)});

    loupe_ = new TX11Loupe(dialog_, tree->root, idleLimit_);
    connect(loupe_, &TX11Loupe::finished, this, [this](const TPickOutcome& outcome) {
        // Deferred, because the loupe is still emitting this signal; once it is gone, the QPointer
        // is null and cancel does nothing.
        loupe_->deleteLater();
        finish(outcome);
    });
    loupe_->start();
}

void TX11ColorPick::cancel()
{
    if (loupe_)
        loupe_->Cancel();
}

} // namespace vcl
