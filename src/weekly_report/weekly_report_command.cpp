/*
 * Runs the --report command: it checks the options, opens the practice record through
 * RecordReader, picks the child, reads that child's week and the 智能练习 levels inside it, and writes
 * the PDF. Any request that cannot be met prints one line on standard error and returns 2 before
 * the record is read. A read or write that fails returns 1. The -o path is checked against the
 * record's path before the record is opened, so the report can never be written over the record.
 */
#include "weekly_report_command.h"

#include "adaptive_levels.h"
#include "command_line.h"
#include "output_file.h"
#include "page_store.h"
#include "practice_record.h"
#include "profile_store.h"
#include "record_reader.h"
#include "record_sql.h"
#include "weekly_report.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QTextStream>

#include <climits>

namespace {

// The child the report is for: the one named, or without a name the record's first.
std::optional<Profile> pupilOf(const std::vector<Profile>& profiles, const QString& name, QTextStream& errors)
{
    // An empty record gets its own message: no name could match, and the list of names offered
    // would be empty.
    if (profiles.empty()) {
        errors << "练习记录里没有一个人。" << Qt::endl;
        return std::nullopt;
    }
    // Only a null name means --profile was left out; the caller passes QString() then, and a given
    // name goes through the loop.
    if (name.isNull())
        return profiles.front();
    QStringList names;
    for (const Profile& profile : profiles) {
        // Only the asked name is trimmed, so " 安安 " finds 安安; the stored names are compared as
        // they are.
        if (profile.name == name.trimmed())
            return profile;
        names.append(profile.name);
    }
    // The loop only gets here when no name matched, so every child in the record is offered.
    errors << "练习记录里没有叫“" << name << "”的人，有：" << names.join(QStringLiteral("、")) << Qt::endl;
    return std::nullopt;
}

// Whether every day from the Monday to the Sunday of the day's week has a date
// (QDate writes none past the year 9999).
bool isWholeWeek(QDate day)
{
    // A day in the last days of 9999 whose Sunday falls in the year 10000 fails here, because that
    // Sunday's date could not be written.
    const QDate monday = mondayOf(day);
    const QDate sunday = monday.addDays(6);
    return monday.isValid() && sunday.isValid() && monday.year() >= 1 && sunday.year() <= 9999;
}

// Every page of the child, since the week asked for may lie long ago.
WeeklyReportData weekFrom(QSqlDatabase& record, const Profile& pupil, QDate day)
{
    MistakeFilter inBook;
    inBook.profile = pupil.id;
    // The mastered filter is a copy of the first, so both reads are for the same child and differ
    // only in mastered.
    MistakeFilter mastered = inBook;
    mastered.mastered = true;
    // INT_MAX as the page limit reads all of the child's pages, so a week long past still finds
    // its own.
    return weeklyReportData(pupil, day, readPages(record, pupil.id, INT_MAX, PageDetail::summary),
                            readMistakes(record, inBook), readMistakes(record, mastered));
}

} // namespace

int weeklyReportFromArguments(const QStringList& arguments)
{
    QCommandLineParser options;
    const QCommandLineOption report(QStringLiteral("report"), QStringLiteral("把一个人一周的练习写成给家长看的一页 PDF。"));
    const QCommandLineOption profile(QStringLiteral("profile"), QStringLiteral("谁的周报（默认记录里的第一个人）。"),
                                     QStringLiteral("NAME"));
    const QCommandLineOption week(QStringLiteral("week"), QStringLiteral("这一天所在的那一周，从星期一到星期日（默认这一周）。"),
                                  QStringLiteral("YYYY-MM-DD"));
    const QCommandLineOption record(QStringLiteral("record"), QStringLiteral("练习记录文件（默认用户自己的）。"),
                                    QStringLiteral("FILE"));
    const QCommandLineOption output({QStringLiteral("o"), QStringLiteral("output")}, QStringLiteral("写到这个 PDF 文件。"),
                                    QStringLiteral("FILE"));
    options.addOptions({report, profile, week, record, output});
    const QCommandLineOption help = options.addHelpOption();

    QTextStream out(stdout);
    QTextStream errors(stderr);
    if (!readCommandOptions(options, arguments, help, errors, QStringLiteral("周报的选项见 tallowby --report --help")))
        return 2;
    // Without --week the report is of this week; only a given day needs the checks below, since
    // today always lies within the years QDate can write.
    QDate day = QDate::currentDate();
    if (options.isSet(week)) {
        day = QDate::fromString(options.value(week), Qt::ISODate);
        if (!day.isValid()) {
            errors << "--week 要写一个日子，如 2026-12-07；" << options.value(week) << " 不是。" << Qt::endl;
            return 2;
        }
        if (!isWholeWeek(day)) {
            errors << "--week " << options.value(week) << "：这一周有几天不在公元 1 年到 9999 年之间，写不成周报。" << Qt::endl;
            return 2;
        }
    }
    // There is no default file: without -o nothing is written.
    const QString target = options.value(output);
    if (target.isEmpty()) {
        errors << "请用 -o 说明要写的 PDF 文件。" << Qt::endl;
        return 2;
    }
    // The record path is settled here, before it is opened, so outputRefusal can compare the
    // target with it.
    const QString recordPath = options.isSet(record) ? options.value(record) : PracticeRecord::defaultPath();
    const QString refused = outputRefusal(target, {{recordPath, QStringLiteral("练习记录文件")}}, QStringLiteral("周报.pdf"));
    if (!refused.isEmpty()) {
        errors << "写不出 " << target << "：" << refused << "。" << Qt::endl;
        return 2;
    }

    // Read-only: a report changes nothing of the record, whatever the file is.
    const RecordReader reader(recordPath, ExerciseCatalogue::renames());
    // Status 1 is only for an unreadable record (damaged, or held by another program); a missing
    // file, one that is not a record, or a record from a newer program gives 2.
    if (reader.outcome() != RecordReader::Outcome::read) {
        errors << reader.why() << Qt::endl;
        return reader.outcome() == RecordReader::Outcome::unreadable ? 1 : 2;
    }
    std::optional<WeeklyReportData> data;
    std::optional<Profile> pupil;
    try {
        QSqlDatabase kept = reader.database();
        pupil = pupilOf(readProfiles(kept), options.isSet(profile) ? options.value(profile) : QString(), errors);
        if (!pupil)
            return 2;
        data = weekFrom(kept, *pupil, day);
        // weekFrom leaves strands unset, so it is filled here with the levels that fall between
        // the week's Monday and Sunday.
        data->strands = strandsInPeriod(strandLevels(readAnswers(kept), readProfiles(kept), pupil->id), data->monday, data->sunday);
    } catch (const SqlFailure& failure) {
        errors << "练习记录读不出来：" << failure.error.text() << Qt::endl;
        return 1;
    }
    // The file is written whole or not at all, so a failure here leaves no PDF behind.
    const QString why = writeWeeklyReportFile(*data, *pupil, target);
    if (!why.isEmpty()) {
        errors << "写不出 " << target << "：" << why << "。" << Qt::endl;
        return 1;
    }
    // The dates printed are the week's Monday and Sunday, not the day given: --week 2026-12-09
    // reports 2026-12-07 to 2026-12-13.
    out << "写好了 " << pupil->name << " " << data->monday.toString(Qt::ISODate) << " 到 " << data->sunday.toString(Qt::ISODate)
        << " 这一周的周报：" << target << Qt::endl;
    return 0;
}
