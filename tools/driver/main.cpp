// tallowby-driver: the main window without a screen. Reads one JSON array per
// line on standard input (["click", "10以内加法"], ["dump"], ...), plays it on
// the form model and answers "dump" and "mistakes" with one JSON line each on
// standard output, each flushed as soon as its command is played. With
// --record FILE it keeps the practice record and the mistake book in FILE, as
// the program does, and ["review"] opens the book's review round.
// ["adaptive", "加法"] opens a round of 智能练习; ["ratings"] prints the
// ratings it chooses by.

#include "adaptive_practice.h"
#include "form_json.h"
#include "marked_page_entry.h"
#include "mistake_book_types.h"
#include "mastery.h"
#include "practice_record.h"
#include "review_round.h"
#include "text_metrics.h"
#include "type_grades.h"
#include "window_model.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <limits>
#include <string>

namespace {

class Session {
public:
    // recordPath: the practice record's file; none is kept when it is empty.
    Session(const QString& contentFolder, const QString& recordPath) : model(metrics, contentFolder)
    {
        model.Form_Load();
        model.form.pageMarked = [this](const MarkedPage& page) {
            const QDateTime now = QDateTime::currentDateTime();
            const PracticeEntry entry = entryOf(page, today.isValid() ? QDateTime(today, now.time()) : now, profile);
            adaptive.learnPage(entry);
            if (record) {
                record->add(entry);
                ++markedSinceWrite;
            }
        };
        if (recordPath.isEmpty())
            return;
        record = std::make_unique<PracticeRecord>(recordPath, ExerciseCatalogue::renames());
        adaptive.learn(record->answers().result().value_or(std::vector<PracticeEntry>{}),
                       record->profiles().result().value_or(std::vector<Profile>{}));
    }

    // Plays one command; returns an error text for a command it cannot play.
    QString play(const QJsonArray& command);
    // Waits until the record has written the pages marked so far (tries once
    // more when none was marked since the last time, if asked); an error text
    // when some of them wait for the file or are kept nowhere but in memory.
    QString writeRecord(bool evenWithoutNewPages = false);
    // The error text of the last try, before the driver ends: pages kept
    // nowhere but in memory are lost then.
    QString writeRecordAtTheEnd();

private:
    QString seed(const QJsonArray& command);
    QString setToday(const QJsonArray& command);
    QString printMistakes();
    QString review(const QJsonArray& command);
    QDate day() const { return today.isValid() ? today : QDate::currentDate(); }
    QString selectProfile(const QJsonArray& command);
    QString openAdaptiveRound(const QJsonArray& command);
    QString printRatings();
    QString setChallenge(const QJsonArray& command);
    QJsonObject withProgress(QJsonObject dump);
    QString scriptRandom(const QJsonArray& command);
    QString typeInto(const QJsonArray& command);
    QString press(const QJsonArray& command);
    QString tick(const QJsonArray& command);
    Form::Entry* findControl(const QString& name);

    FixedTextMetrics metrics;
    WindowModel model;
    ScriptedRandom* scripted = nullptr; // the active scripted source, owned by the form
    std::vector<Form::Entry> controls = model.form.controls();
    std::unique_ptr<PracticeRecord> record;
    AdaptivePractice adaptive;
    QDate today; // the day the program takes as today; the clock's when invalid
    int profile = defaultProfile; // who practises: the owner of the pages marked and the mistakes asked for
    int markedSinceWrite = 0;
};

// What became of the marked pages that the record has not stored: waiting in
// a file for it, or kept nowhere but in memory (a full disk), and so lost once
// the driver ends.
QString notStored(const RecordStatus& status, bool atTheEnd)
{
    QStringList told;
    if (status.unkept > 0)
        told.append(QString::fromLatin1(atTheEnd ? "%1 marked pages are lost, since no file could keep them"
                                                 : "%1 marked pages are kept in memory only, since no file could keep them")
                        .arg(status.unkept));
    if (const int waiting = status.waiting - status.unkept; waiting > 0)
        told.append(QStringLiteral("%1 marked pages wait for the practice record").arg(waiting));
    return told.join(QStringLiteral("; ")) + QStringLiteral(": ") + status.problem;
}

bool isText(const QJsonArray& command, int index) { return command.size() > index && command[index].isString(); }
bool isNumber(const QJsonArray& command, int index) { return command.size() > index && command[index].isDouble(); }
bool isWholeNumber(const QJsonArray& command, int index)
{
    return isNumber(command, index) && command[index].toDouble() == std::floor(command[index].toDouble());
}

QString Session::play(const QJsonArray& command)
{
    const QString verb = command.isEmpty() ? QString() : command[0].toString();
    TreeView& tree = model.form.TreeView1;
    if (verb == u"seed")
        return seed(command);
    if (verb == u"rnd")
        return scriptRandom(command);
    if (verb == u"tab" && command.size() == 2 && isNumber(command, 1)) {
        const double tab = command[1].toDouble();
        if (tab < 1 || tab > 13 || tab != int(tab))
            return QStringLiteral("tabs are numbered 1 to 13");
        model.selectTab(int(tab));
        return {};
    }
    if (verb == u"select" && command.size() == 2 && isText(command, 1))
        return tree.selectText(command[1].toString()) ? QString() : QStringLiteral("no tree node has this text");
    if (verb == u"selectKey" && command.size() == 2 && isText(command, 1))
        return tree.selectKey(command[1].toString()) ? QString() : QStringLiteral("no tree node has this key");
    if (verb == u"click" && command.size() == 1) {
        model.form.TreeView1_Click();
        return {};
    }
    if (verb == u"click" && command.size() == 2 && isText(command, 1)) {
        if (!tree.selectText(command[1].toString()))
            return QStringLiteral("no tree node has this text");
        model.form.TreeView1_Click();
        return {};
    }
    if (verb == u"type")
        return typeInto(command);
    if (verb == u"press")
        return press(command);
    if (verb == u"tick")
        return tick(command);
    if (verb == u"dump" && command.size() == 1) {
        std::cout << QJsonDocument(withProgress(formToJson(model))).toJson(QJsonDocument::Compact).toStdString() << std::endl;
        return {};
    }
    if (verb == u"today")
        return setToday(command);
    if (verb == u"mistakes" && command.size() == 1)
        return printMistakes();
    if (verb == u"review")
        return review(command);
    if (verb == u"profile")
        return selectProfile(command);
    if (verb == u"adaptive")
        return openAdaptiveRound(command);
    if (verb == u"ratings" && command.size() == 1)
        return printRatings();
    if (verb == u"challenge")
        return setChallenge(command);
    return QStringLiteral("unknown command or wrong arguments");
}

QString Session::writeRecord(bool evenWithoutNewPages)
{
    if (!record || (markedSinceWrite == 0 && !evenWithoutNewPages))
        return {};
    // A marked page counts once the record has written it: a killed driver
    // loses none of the pages it marked before it went on to the next line.
    markedSinceWrite = 0;
    return record->flush() ? QString() : notStored(record->status(), false);
}

QString Session::writeRecordAtTheEnd()
{
    return record && !record->flush() ? notStored(record->status(), true) : QString();
}

QString Session::setToday(const QJsonArray& command)
{
    const QDate day = command.size() == 2 ? QDate::fromString(command[1].toString(), Qt::ISODate) : QDate();
    if (!day.isValid())
        return QStringLiteral("today takes one date as YYYY-MM-DD");
    today = day;
    return {};
}

QString Session::printMistakes()
{
    QJsonArray mistakes;
    QJsonObject answer;
    QString problem;
    if (!record) {
        problem = QStringLiteral("no mistake book without --record FILE");
    } else {
        problem = writeRecord(true);
        MistakeFilter filter;
        filter.profile = profile;
        const std::optional<std::vector<Mistake>> book = record->mistakes(filter).result();
        if (!book)
            problem = QStringLiteral("the practice record cannot be read now");
        for (const Mistake& mistake : book.value_or(std::vector<Mistake>{}))
            mistakes.append(QJsonObject{{QStringLiteral("tab"), mistake.tab},
                                        {QStringLiteral("type"), mistake.exerciseType},
                                        {QStringLiteral("question"), mistake.text},
                                        {QStringLiteral("key"), mistake.key},
                                        {QStringLiteral("answer"), mistake.answer},
                                        {QStringLiteral("due"), mistake.progress.due.toString(Qt::ISODate)},
                                        {QStringLiteral("right"), mistake.progress.rightInRow}});
        // Marked, not in the book yet: waiting in a file, or kept in memory alone.
        const RecordStatus status = record->status();
        if (status.waiting > status.unkept)
            answer[QStringLiteral("waiting")] = status.waiting - status.unkept;
        if (status.unkept > 0)
            answer[QStringLiteral("unkept")] = status.unkept;
    }
    answer[QStringLiteral("mistakes")] = mistakes;
    std::cout << QJsonDocument(answer).toJson(QJsonDocument::Compact).toStdString() << std::endl;
    return problem;
}

QString Session::review(const QJsonArray& command)
{
    const bool named = command.size() >= 2;
    if (command.size() > 3 || (named && !isText(command, 1)) || (command.size() == 3 && !isWholeNumber(command, 2)))
        return QStringLiteral("review takes nothing, a type name, or a type name and its tab");
    if (!record)
        return QStringLiteral("no mistake book without --record FILE");
    writeRecord(true); // what waits for the file is not in the book yet; the round asks what is
    MistakeFilter dueToday;
    dueToday.profile = profile;
    dueToday.dueBy = day();
    const std::optional<std::vector<Mistake>> due = record->mistakes(dueToday).result();
    if (!due)
        return QStringLiteral("the practice record cannot be read now");
    std::vector<BookType> types = bookByType(*due, day());
    if (named) {
        const int tab = command.size() == 3 ? command[2].toInt() : 0;
        const QString name = ExerciseCatalogue::currentName(command[1].toString(), tab);
        std::erase_if(types, [&](const BookType& type) {
            return type.exerciseType != name || (tab != 0 && type.tab != tab);
        });
        if (types.size() > 1)
            return QStringLiteral("two tabs have mistakes of this type due; give the tab");
    }
    if (types.empty())
        return named ? QStringLiteral("no mistake of this type is due today") : QStringLiteral("no mistake is due today");
    const BookType& chosen = types.front();
    model.selectTab(chosen.tab);
    if (!model.form.TreeView1.selectText(chosen.exerciseType))
        return QStringLiteral("the tree has no node of this type");
    return openReviewRound(model.form, chosen.reviewValues()) ? QString() : QStringLiteral("the type opens no practice page");
}

QString Session::selectProfile(const QJsonArray& command)
{
    if (command.size() < 2 || command.size() > 3 || !isText(command, 1))
        return QStringLiteral("profile takes a name, and the grade of a new one");
    const QString grade = command.size() == 3 ? command[2].toString() : gradeHalfYears().first();
    if (!gradeHalfYears().contains(grade))
        return QStringLiteral("a grade is one of ") + gradeHalfYears().join(u' ');
    if (!record)
        return QStringLiteral("no profiles without --record FILE");
    const QString name = command[1].toString().trimmed(); // as the record keeps it
    const std::optional<std::vector<Profile>> profiles = record->profiles().result();
    if (!profiles)
        return QStringLiteral("the practice record cannot be read now");
    const auto found = std::find_if(profiles->begin(), profiles->end(), [&](const Profile& p) { return p.name == name; });
    const int chosen = found != profiles->end() ? found->id : record->addProfile(name, grade).result();
    if (chosen == 0)
        return QStringLiteral("no profile with an empty name, nor in a record that cannot be written");
    profile = chosen;
    adaptive.setProfiles(record->profiles().result().value_or(*profiles)); // a new one starts at its grade
    return {};
}

QString Session::openAdaptiveRound(const QJsonArray& command)
{
    if (command.size() != 2 || !isText(command, 1))
        return QStringLiteral("adaptive takes one strand: ") + AdaptivePractice::strands().join(u' ');
    const Strand* strand = Strands::find(command[1].toString());
    if (!strand)
        return QStringLiteral("no strand has this name: ") + AdaptivePractice::strands().join(u' ');
    model.selectTab(strand->tab); // a round is practised on its types' tab, as a tree click is
    return adaptive.openRound(model.form, profile, strand->name) ? QString() : QStringLiteral("the strand opens no page");
}

QString Session::printRatings()
{
    std::cout << QJsonDocument(adaptive.ratingsJson(profile)).toJson(QJsonDocument::Compact).toStdString() << std::endl;
    return {};
}

QString Session::setChallenge(const QJsonArray& command)
{
    const std::vector<ChallengeLevel>& levels = challengeLevels();
    const auto level = std::find_if(levels.begin(), levels.end(), [&](const ChallengeLevel& l) {
        return command.size() == 2 && command[1].toString() == l.name;
    });
    if (level == levels.end())
        return QStringLiteral("challenge takes one of 轻松 适中 挑战");
    adaptive.setChallenge(profile, level->challenge);
    if (record && !record->setChallenge(profile, int(level->challenge)).result())
        return QStringLiteral("the practice record did not keep the challenge");
    return {};
}

QJsonObject Session::withProgress(QJsonObject dump)
{
    // Each leaf of a practice tab: the half-year that teaches it and the
    // stars the profile has earned in it.
    const int tab = model.form.state.currentTab;
    std::map<TypeKey, int> stars;
    if (record && tab <= practiceTabCount) {
        writeRecord(true);
        stars = starsByType(record->pages(profile, PracticeRecord::recentPages, PageDetail::summary).result().value_or(std::vector<PracticeEntry>{}));
    }
    QJsonObject tree = dump[QStringLiteral("TreeView1")].toObject();
    QJsonArray nodes = tree[QStringLiteral("nodes")].toArray();
    for (QJsonValueRef value : nodes) {
        QJsonObject node = value.toObject();
        const TypeGrade* row = node[QStringLiteral("parent")].toString().isEmpty()
                                   ? nullptr
                                   : TypeGrades::find(tab, node[QStringLiteral("text")].toString());
        if (!row)
            continue;
        node[QStringLiteral("grade")] = row->grade;
        const auto earned = stars.find({row->tab, row->exerciseType});
        node[QStringLiteral("stars")] = earned == stars.end() ? 0 : earned->second;
        value = node;
    }
    tree[QStringLiteral("nodes")] = nodes;
    dump[QStringLiteral("TreeView1")] = tree;
    return dump;
}

QString Session::seed(const QJsonArray& command)
{
    if (command.size() != 2 || !isWholeNumber(command, 1) || command[1].toDouble() < 0
        || command[1].toDouble() > 9007199254740992.0)
        return QStringLiteral("seed takes one whole number from 0 to 2^53");
    model.form.setRandomSource(std::make_unique<SeededRandom>(static_cast<unsigned long long>(command[1].toDouble())));
    scripted = nullptr;
    return {};
}

QString Session::scriptRandom(const QJsonArray& command)
{
    if (command.size() != 2 || !command[1].isArray())
        return QStringLiteral("rnd takes one array of numbers");
    std::vector<float> values;
    for (const QJsonValue& value : command[1].toArray()) {
        // The source holds single-precision values: 0.99999999 would become 1
        // and draw one past the range.
        const double number = value.toDouble(-1);
        if (!value.isDouble() || number < 0 || static_cast<float>(number) >= 1)
            return QStringLiteral("rnd values must be numbers from 0 up to, not including, 1 in single precision");
        values.push_back(static_cast<float>(number));
    }
    if (scripted) {
        scripted->append(values);
    } else {
        auto source = std::make_unique<ScriptedRandom>(values);
        scripted = source.get();
        model.form.setRandomSource(std::move(source));
    }
    return {};
}

Form::Entry* Session::findControl(const QString& name)
{
    for (Form::Entry& entry : controls)
        if (entry.name == name)
            return &entry;
    return nullptr;
}

QString Session::typeInto(const QJsonArray& command)
{
    if (command.size() != 3 || !isText(command, 1) || !isText(command, 2))
        return QStringLiteral("type takes a box name and a text");
    Form::Entry* entry = findControl(command[1].toString());
    TextBox* const* box = entry ? std::get_if<TextBox*>(&entry->control) : nullptr;
    if (!box)
        return QStringLiteral("no answer box has this name");
    if (!(*box)->enabled)
        return QStringLiteral("the box is disabled; it keeps its text");
    (*box)->text = command[2].toString();
    return {};
}

QString Session::press(const QJsonArray& command)
{
    if (command.size() != 2 || !isText(command, 1))
        return QStringLiteral("press takes a button name");
    Form::Entry* entry = findControl(command[1].toString());
    CommandButton* const* button = entry ? std::get_if<CommandButton*>(&entry->control) : nullptr;
    if (!button)
        return QStringLiteral("no button has this name");
    // A pupil can press only a button that stands on the page in view.
    const int seenPage = model.form.seenPage();
    const bool onSeenPage = seenPage >= 0 && entry->container == QStringLiteral("Frame1(%1)").arg(seenPage);
    if (!(*button)->enabled || !(*button)->visible || !onSeenPage)
        return QStringLiteral("the button is disabled or not in view; nothing happens");
    if (!model.click(entry->name))
        return QStringLiteral("the button has no click procedure yet");
    return {};
}

QString Session::tick(const QJsonArray& command)
{
    if (command.size() != 2 || !isWholeNumber(command, 1) || command[1].toDouble() < 0)
        return QStringLiteral("tick takes a whole count");
    // The clock stops counting at its largest value, so more ticks change nothing.
    const double count = std::min(command[1].toDouble(), double(std::numeric_limits<std::int16_t>::max()));
    for (int i = 0; i < int(count); ++i)
        if (model.form.Timer1.interval() == 1000)
            model.form.Timer1_Timer();
    return {};
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    QCommandLineParser options;
    options.setApplicationDescription(QStringLiteral("Plays scripted events on the Tallowby form model."));
    options.addHelpOption();
    const QCommandLineOption contentOption(QStringLiteral("content"),
                                           QStringLiteral("The folder that holds data.db (default: beside the driver)."),
                                           QStringLiteral("DIR"), QCoreApplication::applicationDirPath());
    options.addOption(contentOption);
    const QCommandLineOption recordOption(QStringLiteral("record"),
                                          QStringLiteral("Keep the practice record and the mistake book in FILE."),
                                          QStringLiteral("FILE"));
    options.addOption(recordOption);
    options.process(application);

    Session session(options.value(contentOption), options.value(recordOption));
    QTextStream errors(stderr);
    std::string line;
    for (int number = 1; std::getline(std::cin, line); ++number) {
        if (line.find_first_not_of(" \t\r") == std::string::npos)
            continue;
        QJsonParseError parseError;
        const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(line), &parseError);
        QString problem;
        if (!document.isArray()) {
            problem = QStringLiteral("not a JSON array");
        } else {
            try {
                problem = session.play(document.array());
            } catch (const RandomExhausted&) {
                errors << "random values exhausted" << Qt::endl;
                return 3;
            }
        }
        if (!problem.isEmpty())
            errors << "line " << number << ": " << problem << Qt::endl;
        const QString waiting = session.writeRecord();
        if (!waiting.isEmpty())
            errors << "line " << number << ": " << waiting << Qt::endl;
    }
    const QString notStored = session.writeRecordAtTheEnd();
    if (!notStored.isEmpty())
        errors << "at the end: " << notStored << Qt::endl; // those in a spill file wait for the next run
    return 0;
}
