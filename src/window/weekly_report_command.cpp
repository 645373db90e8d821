/*
 * Writes one pupil's weekly report as a PDF from the command line, without a window.
 * weeklyReportFromCommandLine parses and checks the options, reads the profiles from the practice
 * record, picks the pupil through pupilOf, gathers the week's data and writes the file. It returns
 * 2 for bad usage or a name or file that is not there, 1 when the record cannot be read or the PDF
 * cannot be written, and 0 on success.
 */
#include "weekly_report_command.h"

#include "practice_record.h"
#include "qt_translations.h"
#include "weekly_report.h"
#include "worksheet_command.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QTextStream>

namespace {

// The child the report is for: the one named, or without a name the record's first.
std::optional<Profile> pupilOf(const std::vector<Profile>& profiles, const QString& name, QTextStream& errors)
{
    if (profiles.empty()) {
        errors << "练习记录里没有一个人。" << Qt::endl;
        return std::nullopt;
    }
    // Only a null name, which the caller passes when --profile is absent, falls back to the first
    // profile.
    if (name.isNull())
        return profiles.front();
    QStringList names;
    for (const Profile& profile : profiles) {
        // The typed name is trimmed, but the stored names are compared exactly as they are.
        if (profile.name == name.trimmed())
            return profile;
        names.append(profile.name);
    }
    // The error lists every name in the record, so the user can see which names exist.
    errors << "练习记录里没有叫“" << name << "”的人，有：" << names.join(QStringLiteral("、")) << Qt::endl;
    return std::nullopt;
}

} // namespace

bool asksForWeeklyReport(int argc, char* argv[])
{
    // commandLineHas works on the raw argv, before any QApplication exists. It matches "--report"
    // or "--report=…" in any argument after the program name.
    return commandLineHas(argc, argv, "--report");
}

int weeklyReportFromCommandLine(int argc, char* argv[])
{
    // This runs before QApplication is constructed, because the QT_QPA_PLATFORM value it may set
    // must be in place when the application chooses its platform.
    prepareForNoWindow();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tallowby"));
    loadQtTranslations(&application);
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
    if (!options.parse(application.arguments())) {
        errors << options.errorText() << Qt::endl;
        return 2;
    }
    // showHelp prints the help and ends the process with exit code 0.
    if (options.isSet(help))
        options.showHelp(0);
    if (!options.positionalArguments().isEmpty()) {
        errors << "不认识 " << options.positionalArguments().front() << "（周报的选项见 tallowby --report --help）" << Qt::endl;
        return 2;
    }
    QDate day = QDate::currentDate();
    if (options.isSet(week)) {
        // Qt::ISODate reads only YYYY-MM-DD. Any other text gives an invalid date, which is
        // reported with exit code 2.
        day = QDate::fromString(options.value(week), Qt::ISODate);
        if (!day.isValid()) {
            errors << "--week 要写一个日子，如 2026-12-07；" << options.value(week) << " 不是。" << Qt::endl;
            return 2;
        }
    }
    const QString target = options.value(output);
    if (target.isEmpty()) {
        errors << "请用 -o 说明要写的 PDF 文件。" << Qt::endl;
        return 2;
    }
    const QString recordPath = options.isSet(record) ? options.value(record) : PracticeRecord::defaultPath();
    // Opening a record that is not there would make an empty one.
    if (!QFileInfo(recordPath).isFile()) {
        errors << "没有练习记录：" << recordPath << Qt::endl;
        return 2;
    }

    PracticeRecord kept(recordPath, ExerciseCatalogue::renames());
    // An empty result means the record could not be read. status().problem then holds the reason,
    // and the command returns 1.
    const std::optional<std::vector<Profile>> profiles = kept.profiles().result();
    if (!profiles) {
        errors << "练习记录读不出来：" << kept.status().problem << Qt::endl;
        return 1;
    }
    // A null QString stands for "no --profile", which pupilOf turns into the record's first
    // profile.
    const std::optional<Profile> pupil = pupilOf(*profiles, options.isSet(profile) ? options.value(profile) : QString(), errors);
    if (!pupil)
        return 2;
    const std::optional<WeeklyReportData> data = weekOf(askForWeek(kept, pupil->id), *pupil, day);
    if (!data) {
        errors << "练习记录读不出来：" << kept.status().problem << Qt::endl;
        return 1;
    }
    // An empty reason means the file was written.
    const QString why = writeWeeklyReportFile(*data, *pupil, target);
    if (!why.isEmpty()) {
        errors << "写不出 " << target << "：" << why << "。" << Qt::endl;
        return 1;
    }
    out << "写好了 " << pupil->name << " " << data->monday.toString(Qt::ISODate) << " 到 " << data->sunday.toString(Qt::ISODate)
        << " 这一周的周报：" << target << Qt::endl;
    return 0;
}
