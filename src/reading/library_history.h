#pragma once

#include <QString>

#include <optional>
#include <vector>

// A page of the library as it was seen: the tab, the page's address and the
// tree node selected, so that going back shows all three together again.
struct LibraryVisit {
    int tab = 0;
    QString address;
    int selectedNode = -1;
};

// The pages seen on the library tabs, for 后退 and 前进, as a browser keeps them.
class LibraryHistory {
public:
    // A page seen. The pages ahead of the current one are dropped; the same
    // page seen again on the same tab only takes the node now selected.
    void visit(const LibraryVisit& visit);
    // Moves back (-1) or forward (+1); the visit moved to, or nothing where there is none.
    std::optional<LibraryVisit> step(int steps);
    bool canGoBack() const { return current > 0; }
    bool canGoForward() const { return current + 1 < visits.size(); }

private:
    // Enough for any afternoon; the oldest go first.
    static constexpr std::size_t kept = 200;
    std::vector<LibraryVisit> visits;
    std::size_t current = 0;
};
