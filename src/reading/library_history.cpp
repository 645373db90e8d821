/*
 * Keeps the visits as a list with a cursor, as a browser does: visit drops what lies ahead of the
 * cursor, appends and trims the oldest past kept, and step moves the cursor only within bounds.
 */
#include "library_history.h"

void LibraryHistory::visit(const LibraryVisit& visit)
{
    if (!visits.empty() && visits[current].tab == visit.tab && visits[current].address == visit.address) {
        visits[current].selectedNode = visit.selectedNode;
        return;
    }
    if (!visits.empty())
        visits.erase(visits.begin() + std::ptrdiff_t(current) + 1, visits.end());
    visits.push_back(visit);
    // After this trim, current is set to the new last index, so it stays in range.
    if (visits.size() > kept)
        visits.erase(visits.begin());
    current = visits.size() - 1;
}

std::optional<LibraryVisit> LibraryHistory::step(int steps)
{
    const std::ptrdiff_t to = std::ptrdiff_t(current) + steps;
    if (steps == 0 || to < 0 || to >= std::ptrdiff_t(visits.size()))
        return std::nullopt;
    current = std::size_t(to);
    return visits[current];
}
