#pragma once

// 智能练习: practice that finds each child's level in a strand and keeps them
// where they learn most. This is what the window and the driver use:
//
//   AdaptivePractice adaptive;
//   adaptive.learn(record.answers().result().value(), record.profiles().result().value());
//   adaptive.openRound(form, profile, "加法");          // as a click on a tree leaf opens a page
//   … the page is answered and marked as any page; the record takes it …
//   adaptive.learnPage(entryOf(marked, now, profile)); // every marked page, round or not
//   adaptive.lineAfterMarking(profile, marked);        // "加法：你已经能做…了", or empty
//
// The ratings are a fold over the record: every marked answer of every child,
// oldest first, teaches the difficulty of its exercise type, and the answers
// of one profile teach that profile's ability in the type's strand. Nothing
// of the ratings is stored; a restart reads them again from the record.

#include "ratings.h"
#include "strands.h"

#include "marked_page.h"
#include "record_entries.h"

#include <QDate>
#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <map>
#include <vector>

class MainForm;

// How hard a profile's rounds are: the chance of a right answer they aim at.
enum class Challenge { easy = 0, medium = 1, hard = 2 };
struct ChallengeLevel {
    Challenge challenge;
    QString name;  // 轻松, 适中, 挑战
    double chance; // 0.90, 0.75, 0.60
};
const std::vector<ChallengeLevel>& challengeLevels();
const ChallengeLevel& challengeLevel(Challenge challenge);
// The level kept as a number in the record (Profile::challenge); 适中 for a number that is none.
Challenge challengeOf(int stored);

// Where a child stands in a strand.
struct StrandStanding {
    QString strand;
    int rung = -1;   // the highest rung the child is likely to get right (chance ≥ 0.75); -1: not even the first
    int rungs = 0;   // the length of the strand's ladder
    QString exerciseType; // the type on that rung; empty when rung is -1
    QString words;   // "加法：你已经能做两位数加两位数（进位）了"
    double ability = 0;
};

// A strand's level at the end of a day on which the child answered in it.
struct StrandLevel {
    QDate day;
    int rung = -1;
    double ability = 0;
};

// The ratings of a record's pages, folded apart from the AdaptivePractice that
// takes them, so that the fold may run on another thread than the one that asks.
struct LearntRatings {
    Ratings ratings;
    QDateTime newest; // of the pages folded; invalid when there were none
};

class AdaptivePractice {
public:
    // The strands a parent chooses from, in their order.
    static QStringList strands();

    // Learns every rating afresh from the record: its pages of every profile
    // (any order; they are folded oldest first) and its profiles, whose grades
    // start their abilities and whose Profile::challenge is their level.
    // Pages given to learnPage() before that are newer than the newest of
    // `pages` are folded again after them, so that none is lost while the
    // record was read. The same as adopt(fold(pages, profiles), profiles).
    void learn(std::vector<PracticeEntry> pages, const std::vector<Profile>& profiles);
    // The fold of learn() alone: it touches no AdaptivePractice, so any thread may run it.
    static LearntRatings fold(std::vector<PracticeEntry> pages, const std::vector<Profile>& profiles);
    // Takes these ratings in place of its own, as learn() does after its fold.
    void adopt(LearntRatings learnt, const std::vector<Profile>& profiles);
    // The profiles again (a new child, a new grade), without learning anew.
    void setProfiles(const std::vector<Profile>& profiles);
    // One page just marked, of any type; pages of no strand change nothing.
    void learnPage(const PracticeEntry& page);

    // Opens a round of the strand on the form for this profile: ten questions
    // of the strand's types around the child's level, on the page of the type
    // at its centre. The page's generate button opens the next round. False,
    // with the form unchanged, for a name that is no strand. The caller shows
    // the strand's tab first (Strands::find(strand)->tab), as the page of a
    // tree leaf stands on its tab. This object must outlive the form's page.
    bool openRound(MainForm& form, int profile, const QString& strand);

    // The line after marking for the page just marked: where the child stands
    // in the round's strand, in words; empty for a page that was no round.
    // Call it after learnPage() of the same page.
    QString lineAfterMarking(int profile, const MarkedPage& page) const;

    // Where the profile stands in every strand, in the order of strands().
    std::vector<StrandStanding> standings(int profile) const;
    StrandStanding standing(int profile, const QString& strand) const;
    // The strand's level by day, oldest first; empty when the child never answered in it.
    std::vector<StrandLevel> levelHistory(int profile, const QString& strand) const;

    // The profile's level of challenge. Setting it changes the rounds from now
    // on; the window keeps it in the record with PracticeRecord::setChallenge.
    Challenge challenge(int profile) const;
    void setChallenge(int profile, Challenge challenge);

    // The profile's abilities and every type's difficulty, for the driver's ["ratings"].
    QJsonObject ratingsJson(int profile) const;

private:
    Ratings ratings;
    std::map<int, Challenge> challenges;
    std::vector<PracticeEntry> learntSinceRead;
};
