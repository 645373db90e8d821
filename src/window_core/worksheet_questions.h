#pragma once

#include "controls.h"
#include "exercise_type.h"
#include "practice_pages.h"

#include <QString>
#include <QStringList>

#include <span>
#include <vector>

class PageSnapshot;
class RandomSource;

struct SheetFraction {
    QString numerator;
    QString denominator;
};

// A picture of things to count: a picture box of the page, whose name names its drawing.
struct CountedPicture {
    QString name;
    Picture box; // its size and how many of its items it shows
};

// One question of a worksheet: what the paper shows and what goes into its blanks.
struct SheetQuestion {
    int page = 0; // the practice page it comes from: questions of one page are laid out together
    QString title; // its type's title, which heads its block on a sheet of several
    // The form its answer takes, as its practice page says it: "结果写成最简分数".
    QString answerForm;
    QuestionShape shape = QuestionShape::Row;
    // The texts before the first blank, between the blanks and after the last one:
    // one more than there are blanks.
    QStringList texts;
    QStringList answers; // the answer of each blank
    bool inBrackets = false; // the blanks stand between brackets, as on the page
    int hour = 0;            // a clock face: the time its hands show
    int minute = 0;
    SheetFraction left; // fractions: left sign right = (answers[0] over answers[1])
    QString sign;
    SheetFraction right;
    std::vector<CountedPicture> pictures;

    // Two questions with the same identity ask the same thing.
    QString identity() const;
};

// The questions of one page of a type, with the words that head them.
struct PageQuestions {
    QString title;       // "20以内加法", "小数20以内加法"
    QString instruction; // what the page asks besides: "填空"
    std::vector<SheetQuestion> questions;
};

// A type's questions as a worksheet shows them, each in the shape of its page:
// the one place where worksheets know how a page asks its questions.
PageQuestions sheetQuestions(const ExerciseType& type, std::span<const Question> questions);

// The questions of the practice page kept in a snapshot, as the pupil sees them.
PageQuestions questionsOf(const PageSnapshot& page);

// New pages of one exercise type, drawn from a random source of their own, as
// questions for worksheets.
class QuestionSource {
public:
    QuestionSource(const ExerciseType& type, RandomSource& random);

    // The questions of one new page.
    PageQuestions page();
    // The questions of one sheet: different from each other where the type has
    // that many; a type with fewer brings them round again once each came,
    // never two alike in a row.
    std::vector<SheetQuestion> draw(int count);

private:
    const ExerciseType& type;
    RandomSource& random;
};

// The lists merged so that each one's questions are spread evenly over the
// whole, in their own order: four of one type and one of another give a fifth of
// the second at every fifth place.
std::vector<SheetQuestion> mixEvenly(std::vector<std::vector<SheetQuestion>> lists);
