#pragma once

// What the practice record keeps: pages, their questions, the mistake book and
// the profiles of the children who practise. Plain values; the record writes
// and reads them on its own thread.

#include "catalogue.h"
#include "marked_page.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <vector>

// One question of a marked page: the record keeps it as the form marked it.
using RecordedQuestion = MarkedQuestion;

// The profile that exists from the start; the pages of older records belong to it.
inline constexpr int defaultProfile = 1;

// One marked practice page.
struct PracticeEntry {
    QDateTime submitted; // local time; its date is the day the mistake book counts with
    int tab = 0;
    QString exerciseType;
    int right = 0;
    int questionCount = 0;
    int seconds = 0;
    std::vector<RecordedQuestion> questions;
    int profile = defaultProfile;
};

// Where a mistake stands on its schedule.
struct MistakeProgress {
    QDate due;
    int rightInRow = 0; // right answers in a row since it was last wrong
    QDate mastered;     // set once it has left the book
};

// A question of the mistake book. A question is the same one when profile,
// tab, exercise type and value are the same.
struct Mistake {
    int profile = defaultProfile;
    int tab = 0;
    QString exerciseType;
    QString value;
    QString text;
    QString key;
    QString answer; // the last wrong answer
    QString cause;
    QDate made;     // the day it was last answered wrong
    MistakeProgress progress;
};

// Which mistakes a query asks for.
struct MistakeFilter {
    int profile = defaultProfile;
    QDate dueBy;          // only those due on this day or before; all when invalid
    int tab = 0;          // with exerciseType: only this type; every type when 0
    QString exerciseType;
    bool mastered = false; // the mastered ones instead of those in the book
};

// A child who practises: every page and every mistake belongs to one.
struct Profile {
    int id = 0;
    QString name;
    QString grade; // grade and half-year, "一年级上" … "六年级下"
    int challenge = 1; // how hard 智能练习 is for the child: 0 轻松, 1 适中, 2 挑战
};

// The profile that exists from the start (its id is defaultProfile), and the
// one who practises until the record says otherwise.
inline Profile startingProfile()
{
    return {defaultProfile, QStringLiteral("小朋友"), QStringLiteral("一年级上")};
}

// How much of a page a read brings: its questions, or only its figures (the
// stars, the plan, the weekly report and the 练习记录 window need no more).
enum class PageDetail { withQuestions, summary };

// What 清空记录 empties, for one profile.
enum class RecordContents { pages, mistakes, pagesAndMistakes };

// How the record's writing goes.
struct RecordStatus {
    int waiting = 0; // marked pages that SQLite has not stored yet, after the last try
    QString problem; // why they wait, in a line for the 练习记录 window; empty when none wait
    QString notice;  // what happened to the file (a damaged one set aside), or empty
    int unkept = 0;  // of the waiting pages, those in memory alone: no spill file took them, so they end with the program
    QString setAside; // where a damaged file was moved, or empty
};
