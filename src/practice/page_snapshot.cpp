/*
 * Saves the practice page now in view, with its practice state and clock interval, and puts it
 * back later. take starts from the page frame's name and gathers the name of every control nested
 * under it, then copies each such control whose type ControlValue can hold. restore calls mysub
 * first, then writes each saved value back through the control pointer stored with it, so a
 * snapshot can only be restored into the form it was taken from.
 */
#include "page_snapshot.h"

#include <QSet>

namespace {

// The names of the page's frame and of everything inside it, hands included.
QSet<QString> namesOnPage(const std::vector<Form::Entry>& entries, int page)
{
    QSet<QString> names{QStringLiteral("Frame1(%1)").arg(page)};
    for (const Form::Entry& entry : entries) // containers come before their contents
        if (names.contains(entry.container))
            names.insert(entry.name);
    return names;
}

} // namespace

std::optional<PageSnapshot> PageSnapshot::take(Form& form, const PracticeState& state)
{
    const int page = form.seenPage();
    // A negative page means no page is in view; a page showing another page's questions also
    // yields no snapshot.
    if (page < 0 || state.questionsPage != page)
        return std::nullopt;
    PageSnapshot snapshot;
    snapshot.page = page;
    snapshot.state = state;
    snapshot.clockInterval = form.Timer1.interval();
    const std::vector<Form::Entry> entries = form.controls();
    const QSet<QString> names = namesOnPage(entries, page);
    for (const Form::Entry& entry : entries) {
        if (!names.contains(entry.name))
            continue;
        std::visit(
            [&](auto* control) {
                using Control = std::remove_pointer_t<decltype(control)>;
                if constexpr (std::is_constructible_v<ControlValue, Control>)
                    snapshot.controls.push_back({entry.control, entry.name, entry.container, *control});
            },
            entry.control);
    }
    return snapshot;
}

void PageSnapshot::restore(Form& form, PracticeState& kept) const
{
    // The saved values are written after mysub, so on the saved controls they win over anything
    // mysub sets.
    form.mysub();
    for (const SavedControl& saved : controls) {
        std::visit(
            [&](auto* control) {
                using Control = std::remove_pointer_t<decltype(control)>;
                if constexpr (std::is_constructible_v<ControlValue, Control>)
                    *control = std::get<Control>(saved.value);
            },
            saved.control);
    }
    // The snapshot's state replaces the kept one whole, except the current tab, which stays the
    // tab now showing.
    const std::int16_t tab = kept.currentTab;
    kept = state;
    kept.currentTab = tab;
    form.Timer1.setInterval(clockInterval);
    form.Picture14.visible = false;
    form.TreeView1.selectKey(state.pageNodeKey);
}
