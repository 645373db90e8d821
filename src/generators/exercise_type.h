#pragma once

// An exercise type of the practice tabs, as one row. Every generator table
// (whole_number_types.cpp, time_and_money_types.cpp …) begins each of its rows
// with the type's facts; the rest of the row is the type's draw rule. The
// table of all types (type_table.h) is assembled from those rows.

#include "question.h"

#include <QString>
#include <QStringList>

#include <cstddef>
#include <functional>
#include <span>
#include <vector>

class RandomSource;

// What the catalogue, the tree and a pupil's progress know of an exercise
// type: the first part of every generator row.
struct TypeFacts {
    const char* category; // the key of its tree category on its tab: "a", "b1"
    const char* name;     // as the tree shows it
    const char* grade;    // the half-year of 人教版 that first teaches it, "一年级上" … "六年级下"
    int pace;             // the seconds a fluent pupil of that half-year needs for one question
    // Its step on the ladder of its family, the types that differ only in
    // their level word: 0 for the first (最简单, 简单, 容易, or a type without
    // a ladder), then one more for each harder word (中等, 较难, 困难).
    int level;
    const char* formerName = nullptr; // the name it had before the wording of current textbooks
};

// How the rows of a page are spaced, as its exercise type wants them.
struct RowSpacing {
    int boxGap = 0;   // between a question and its box (and on page 2 between the box and the unit behind it)
    int boxWidth = 0; // 0: the box keeps its width; pages 5 and 8 widen theirs for long answers
    int markGap = 0;  // between the text behind the box and the mark (pages 5 and 8)
};

// What the page's picture does for a type (pages 3 and 5 have one that makes
// room for long rows and marks); Untouched on the other pages.
enum class TypePicture {
    Untouched,
    ShownUntilMarked, // beside the new page; the marks need its room
    Shown,            // beside the new page and its short marks (money)
    Hidden,           // the rows need the page's whole width
};

// How a type's page looks besides its questions.
struct PageLook {
    RowSpacing spacing;
    TypePicture picture = TypePicture::Untouched;
    bool roundingHint = false; // page 2's line "用四舍五入法保留两位小数"
};

// A page's questions, drawn anew from the random source: ten, or the one of page 6.
using QuestionDraw = std::function<std::vector<Question>(RandomSource&)>;

struct ExerciseType {
    int tab = 0; // 1..7
    QString category;
    QString name;
    QStringList formerNames;
    QString grade;
    int paceSeconds = 0;
    int level = 0;
    int page = 0;    // the practice page it is asked on, 0..8
    QString caption; // the page's title
    PageLook look;
    QuestionDraw draw;
};

// Where a type is asked: its practice page, the page's title and how it looks.
struct TypePage {
    int page;
    QString caption;
    PageLook look = {};
};

ExerciseType exerciseType(int tab, const TypeFacts& facts, TypePage page, QuestionDraw draw);

// The types of a generator table whose rows all stand on `tab`: each row's
// page as pageOf(row) gives it, its questions drawn by the table's own
// drawPage(row, random).
template <typename Row, std::size_t count, typename PageOf>
std::vector<ExerciseType> typesOfTable(int tab, const Row (&rows)[count], PageOf pageOf)
{
    std::vector<ExerciseType> made;
    made.reserve(count);
    for (const Row& row : rows)
        made.push_back(exerciseType(tab, row.facts, pageOf(row),
                                    [&row](RandomSource& random) { return drawPage(row, random); }));
    return made;
}

// A new page of the type's questions: the same source gives the same page.
std::vector<Question> generate(const ExerciseType& type, RandomSource& random);

// A page of the type whose first slots ask these questions again, exactly as
// they were first asked (those beyond the page's slots wait for the next
// round), and whose other slots are fresh, drawn again while they repeat one
// asked again: the mistake book's review round.
std::vector<Question> reviewPage(const ExerciseType& type, std::span<const Question> askedAgain, RandomSource& random);
