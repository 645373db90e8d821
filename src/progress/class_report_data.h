#pragma once

// What a teacher reads about one week of a class: for each pupil the days,
// minutes, pages and the share answered right; who did not practise and who
// needs help; each type's share right over the class; and the types most
// often answered wrong, with how many pupils made each likely mistake.
// Computed from the pages of the pupils, with their questions.

#include "record_entries.h"

#include <QDate>
#include <QString>

#include <vector>

// Under this share of right answers a pupil who practised needs help.
inline constexpr int needsHelpBelowPercent = 60;

struct PupilOfWeek {
    Profile pupil;
    int days = 0;
    int minutes = 0; // to the nearest minute
    int pages = 0;
    int questions = 0;
    int right = 0;
    int percentRight() const { return questions > 0 ? right * 100 / questions : 0; }
    bool practised() const { return pages > 0; }
    bool needsHelp() const { return practised() && percentRight() < needsHelpBelowPercent; }
    // "需要帮助", "没有练习", or nothing.
    QString state() const;
};

// A likely mistake and how many pupils made it, "12 人忘了进位".
struct CauseCount {
    QString cause;
    int pupils = 0;
};

// "12 人忘了进位，3 人退位出错".
QString causesInWords(const std::vector<CauseCount>& causes);

struct TypeOfClass {
    QString exerciseType;
    int pupils = 0; // who practised it
    int questions = 0;
    int right = 0;
    int wrong = 0;
    QString example;                 // a question answered wrong most often, as shown
    std::vector<CauseCount> causes;  // the most pupils first
    int percentRight() const { return questions > 0 ? right * 100 / questions : 0; }
};

struct ClassReportData {
    QString className;
    QDate monday;
    QDate sunday;
    std::vector<PupilOfWeek> pupils; // in the class list's order
    std::vector<TypeOfClass> types;  // by name
    std::vector<TypeOfClass> mostWrong; // the types with wrong answers, the most first
};

// The few words a teacher reads for a likely cause: its key word's phrase
// ("忘了进位") when the cause names one, else the cause itself.
QString causeInShort(const QString& cause);

// pagesOfPupils: each pupil's pages (any weeks; those of the week are taken),
// with their questions, in the order of `pupils`.
ClassReportData classReportData(const QString& className, QDate day, const std::vector<Profile>& pupils,
                                const std::vector<std::vector<PracticeEntry>>& pagesOfPupils);
