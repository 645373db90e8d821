/*
 * Builds the leaves the topic tree shows from data.db. It asks the reader for every category
 * column, up to the rows each tab reads, then settles each tab in turn. A practice tab, numbered
 * at most practiceTabCount, takes the file's cells only when every category matches the catalogue;
 * otherwise it takes the catalogue's exercise types. A library tab keeps the file's cells but
 * blanks titles no viewer knows. Each problem is kept in a field, and allWell combines them.
 */
#include "content_store.h"

#include "catalogue.h"
#include "content_file.h"

#include <algorithm>

namespace {

// Every column that the tree reads, with the rows it reads of it.
std::vector<ContentFile::Request> columnsTheTreeReads()
{
    std::vector<ContentFile::Request> requests;
    for (const TopicTab& tab : ExerciseCatalogue::tabs())
        for (const TopicCategory& category : tab.categories)
            if (const int rows = std::min(category.lastRow, tab.rowsRead); rows > 0)
                requests.push_back({category.text, rows});
    return requests;
}

QStringList leavesOf(const ContentFile::Column& column)
{
    QStringList texts;
    for (const RecordSet::Cell& cell : column.cells)
        if (cell)
            texts.append(*cell);
    return texts;
}

// Whether the file gives each category of the tab exactly its exercise types,
// in tree order, and nothing else.
bool givesTheCatalogue(const ContentFile& file, const TopicTab& tab)
{
    return std::all_of(tab.categories.begin(), tab.categories.end(), [&](const TopicCategory& category) {
        const ContentFile::Column* column = file.column(category.text);
        // A missing column or a single unusable cell fails the whole tab. Null cells are dropped
        // before comparing, but order and count must match, so an extra or repeated title fails
        // too.
        return column && column->unusableCells == 0 && leavesOf(*column) == category.exerciseTypes;
    });
}

RecordSet::Column catalogueColumn(const TopicCategory& category)
{
    return {category.text, {category.exerciseTypes.begin(), category.exerciseTypes.end()}};
}

bool aViewerKnows(const QString& title, int tab)
{
    const auto& lists = ExerciseCatalogue::dispatchLists();
    return std::any_of(lists.begin(), lists.end(), [&](const DispatchList& list) { return list.matches(title, tab); });
}

// The column without the titles that no viewer of the tab knows; leftOut
// counts them with the cells that held no title.
RecordSet::Column knownEntries(const ContentFile::Column& column, int tab, int& leftOut)
{
    // leftOut accumulates over every library column. For example, 2 unusable cells and 1 unknown
    // title add 3.
    RecordSet::Column known{column.name, column.cells};
    leftOut += column.unusableCells;
    for (RecordSet::Cell& cell : known.cells) {
        if (cell && !aViewerKnows(*cell, tab)) {
            cell.reset();
            ++leftOut;
        }
    }
    return known;
}

ContentStore::Problem problemOf(ContentFile::State state)
{
    switch (state) {
    case ContentFile::State::Missing:
        return ContentStore::Problem::Missing;
    case ContentFile::State::Unreadable:
        return ContentStore::Problem::Unreadable;
    case ContentFile::State::Read:
        break;
    }
    return ContentStore::Problem::None;
}

} // namespace

ContentStore::ContentStore(const QString& programFolder) : folder(programFolder)
{
    const ContentFile file = readContentFile(databasePath(), columnsTheTreeReads());
    trouble = problemOf(file.state);
    detail = file.detail;
    writing = file.beingWritten;
    std::vector<RecordSet::Column> shown;
    for (const TopicTab& tab : ExerciseCatalogue::tabs()) {
        if (tab.number <= practiceTabCount) {
            const bool fromFile = givesTheCatalogue(file, tab);
            if (!fromFile)
                tabsWithOwnNames.push_back(tab.number);
            for (const TopicCategory& category : tab.categories)
                shown.push_back(fromFile ? RecordSet::Column{category.text, file.column(category.text)->cells}
                                         : catalogueColumn(category));
            continue;
        }
        bool anyEntry = false;
        for (const TopicCategory& category : tab.categories) {
            if (const ContentFile::Column* column = file.column(category.text)) {
                shown.push_back(knownEntries(*column, tab.number, entriesLeftOut));
                anyEntry = anyEntry || std::ranges::any_of(shown.back().cells, [](const auto& cell) { return bool(cell); });
            }
        }
        // A library tab counts as empty when none of its columns is read or every cell is null
        // after filtering. This is the case for each library tab when the file is not read.
        if (!anyEntry)
            emptyLibraryTabs.push_back(tab.number);
    }
    records = RecordSet::fromColumns(shown);
}

bool ContentStore::allWell() const
{
    return trouble == Problem::None && !writing && tabsWithOwnNames.empty() && entriesLeftOut == 0
        && emptyLibraryTabs.empty();
}

QString ContentStore::databasePath() const
{
    return folder + u'/' + databaseFileName();
}
