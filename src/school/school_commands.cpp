#include "school_commands.h"

#include "class_report.h"
#include "command_line.h"
#include "login_cards.h"
#include "output_file.h"
#include "school_server.h"
#include "server_record.h"

#include <QCommandLineParser>
#include <QFile>
#include <QTextStream>

namespace {

const QString connectionName = QStringLiteral("school-command");

// The options of all three commands; each command asks for those it needs.
struct SchoolOptions {
    QCommandLineOption setup{QStringLiteral("school-setup"), QStringLiteral("在学校的服务器上建好练习记录（数据库的所有者运行一次）。"),
                             QStringLiteral("URI")};
    QCommandLineOption classAdd{QStringLiteral("class-add"), QStringLiteral("加一个班和它的学生，写出登录卡。"), QStringLiteral("URI")};
    QCommandLineOption classReport{QStringLiteral("class-report"), QStringLiteral("把一个班一周的练习写成班级周报。")};
    QCommandLineOption record{QStringLiteral("record"), QStringLiteral("学校服务器的地址。"), QStringLiteral("URI")};
    QCommandLineOption className{QStringLiteral("class"), QStringLiteral("班级，如 三年级2班。"), QStringLiteral("NAME")};
    QCommandLineOption pupils{QStringLiteral("pupils"), QStringLiteral("学生名单，CSV：姓名,学号。"), QStringLiteral("FILE")};
    QCommandLineOption week{QStringLiteral("week"), QStringLiteral("这一天所在的那一周（默认这一周）。"), QStringLiteral("YYYY-MM-DD")};
    QCommandLineOption output{{QStringLiteral("o"), QStringLiteral("output")}, QStringLiteral("写到这个 PDF 文件。"), QStringLiteral("FILE")};
    QCommandLineOption csv{QStringLiteral("csv"), QStringLiteral("班级周报也写成 CSV 文件。"), QStringLiteral("FILE")};
};

// A connection to the server, closed and removed with it.
class ServerConnection {
public:
    explicit ServerConnection(const ServerAddress& address) : address(address) { addServerConnection(address, connectionName); }
    ~ServerConnection()
    {
        QSqlDatabase::database(connectionName, false).close();
        QSqlDatabase::removeDatabase(connectionName);
    }
    QSqlDatabase database() const { return QSqlDatabase::database(connectionName, false); }
    // Opens it and brings the record's layout up to date; false, and says why, when that fails.
    bool open(QTextStream& errors) const;

private:
    ServerAddress address;
};

QString faultText(FileFault fault, const ServerAddress& address)
{
    switch (fault) {
    case FileFault::unreachable:
        return QStringLiteral("连不上学校的服务器 %1").arg(address.shown());
    case FileFault::refused:
        return QStringLiteral("学校的服务器 %1 不让这个登录进来（用户名或密码不对）").arg(address.shown());
    case FileFault::cannotOpen:
        return QStringLiteral("这个登录不能在 %1 上建练习记录：要用数据库的所有者").arg(address.shown());
    case FileFault::newer:
        return QStringLiteral("学校服务器上的练习记录是新版本的程序写的，请用新版本的程序");
    default:
        return QStringLiteral("学校的服务器 %1 出错了").arg(address.shown());
    }
}

bool ServerConnection::open(QTextStream& errors) const
{
    QSqlDatabase opened = database();
    const FileFault fault = openServer(opened);
    if (fault != FileFault::none)
        errors << faultText(fault, address) << Qt::endl;
    return fault == FileFault::none;
}

int schoolSetup(const QString& uri, QTextStream& out, QTextStream& errors)
{
    const std::optional<ServerAddress> address = serverAddress(uri);
    if (!address) {
        errors << uri << " 不是学校服务器的地址，要写成 postgresql://用户:密码@服务器/数据库" << Qt::endl;
        return 2;
    }
    const ServerConnection connection(*address);
    if (!connection.open(errors))
        return 1;
    out << "学校服务器 " << address->shown() << " 上的练习记录准备好了（第 " << serverRecordVersion << " 版）。" << Qt::endl;
    return 0;
}

int classAdd(const QString& uri, const QCommandLineParser& options, const SchoolOptions& names, QTextStream& out,
             QTextStream& errors)
{
    const std::optional<ServerAddress> address = serverAddress(uri);
    const QString className = options.value(names.className).trimmed();
    const QString target = options.value(names.output);
    if (!address || className.isEmpty() || !options.isSet(names.pupils) || target.isEmpty()) {
        errors << "用法：tallowby --class-add postgresql://用户:密码@服务器/数据库 --class 班级 --pupils 名单.csv -o 登录卡.pdf"
               << Qt::endl;
        return 2;
    }
    QFile listFile(options.value(names.pupils));
    if (!listFile.open(QIODevice::ReadOnly)) {
        errors << "名单 " << listFile.fileName() << " 打不开：" << listFile.errorString() << Qt::endl;
        return 2;
    }
    const PupilList list = readPupilList(listFile.readAll());
    // A list with bad rows changes nothing: the teacher mends it and runs the command again.
    for (const QString& refusal : list.refusals)
        errors << listFile.fileName() << " " << refusal << Qt::endl;
    if (!list.refusals.isEmpty() || list.pupils.empty()) {
        if (list.pupils.empty() && list.refusals.isEmpty())
            errors << "名单 " << listFile.fileName() << " 里没有学生。" << Qt::endl;
        return 2;
    }
    if (const QString refused = outputRefusal(target, {{listFile.fileName(), QStringLiteral("名单")}}, QStringLiteral("登录卡.pdf"));
        !refused.isEmpty()) {
        errors << "写不出 " << target << "：" << refused << "。" << Qt::endl;
        return 2;
    }
    const ServerConnection connection(*address);
    if (!connection.open(errors))
        return 1;
    QSqlDatabase database = connection.database();
    ClassAdded added;
    try {
        added = addClass(database, className, list.pupils, QDate::currentDate());
    } catch (const SqlFailure& failure) {
        errors << "没能加上 " << className << "：" << failure.error.databaseText() << Qt::endl;
        return 1;
    }
    const QString server = ServerAddress{address->host, address->port, address->database, {}, {}}.shown();
    if (const QString why = savedPdf(target, loginCardsPdf(added.cards, server), QStringLiteral("登录卡.pdf")); !why.isEmpty()) {
        errors << "写不出 " << target << "：" << why << "。再运行一次这个命令，会给每个学生新的 PIN。" << Qt::endl;
        return 1;
    }
    out << "加好了 " << className << " 的 " << added.cards.size() << " 个学生，登录卡：" << target << Qt::endl;
    if (!added.teacherLogin.isEmpty())
        out << "老师的登录名 " << added.teacherLogin << "，密码 " << added.teacherPassword
            << "（只显示这一次，请记下来；在“班级”里只要输入密码）" << Qt::endl;
    return 0;
}

int classReport(const QCommandLineParser& options, const SchoolOptions& names, QTextStream& out, QTextStream& errors)
{
    const QString uri = options.value(names.record);
    const QString className = options.value(names.className).trimmed();
    const QString pdfTarget = options.value(names.output);
    const QString csvTarget = options.value(names.csv);
    if (!isServerAddress(uri) || className.isEmpty() || (pdfTarget.isEmpty() && csvTarget.isEmpty())) {
        errors << "用法：tallowby --class-report --record postgresql://用户:密码@服务器/数据库 --class 班级"
                  " [--week 2026-12-07] -o 班级周报.pdf [--csv 班级周报.csv]"
               << Qt::endl;
        return 2;
    }
    QDate day = QDate::currentDate();
    if (options.isSet(names.week)) {
        day = QDate::fromString(options.value(names.week), Qt::ISODate);
        if (!day.isValid() || day.year() < 2 || day.year() > 9998) {
            errors << "--week 要写一个日子，如 2026-12-07；" << options.value(names.week) << " 不是。" << Qt::endl;
            return 2;
        }
    }
    for (const QString& target : {pdfTarget, csvTarget}) {
        if (const QString refused = target.isEmpty() ? QString() : outputRefusal(target, {}, QStringLiteral("班级周报.pdf"));
            !refused.isEmpty()) {
            errors << "写不出 " << target << "：" << refused << "。" << Qt::endl;
            return 2;
        }
    }
    const ClassReportRead read = readClassReport(uri, className, day);
    if (!read.report) {
        errors << read.why << "。" << Qt::endl;
        return read.badRequest ? 2 : 1;
    }
    const ClassReportData& report = *read.report;
    if (!pdfTarget.isEmpty()) {
        if (const QString why = savedPdf(pdfTarget, classReportPdf(report), QStringLiteral("班级周报.pdf")); !why.isEmpty()) {
            errors << "写不出 " << pdfTarget << "：" << why << "。" << Qt::endl;
            return 1;
        }
    }
    if (!csvTarget.isEmpty()) {
        QFile csv(csvTarget);
        if (!csv.open(QIODevice::WriteOnly | QIODevice::Truncate) || csv.write(classReportCsv(report)) < 0 || !csv.flush()) {
            errors << "写不出 " << csvTarget << "：" << csv.errorString() << Qt::endl;
            return 1;
        }
    }
    out << "写好了 " << className << " " << report.monday.toString(Qt::ISODate) << " 到 " << report.sunday.toString(Qt::ISODate)
        << " 这一周的班级周报：" << (pdfTarget.isEmpty() ? csvTarget : csvTarget.isEmpty() ? pdfTarget : pdfTarget + u'、' + csvTarget)
        << Qt::endl;
    return 0;
}

} // namespace

int schoolCommandFromArguments(const QStringList& arguments)
{
    QCommandLineParser options;
    const SchoolOptions names;
    options.addOptions({names.setup, names.classAdd, names.classReport, names.record, names.className, names.pupils, names.week,
                        names.output, names.csv});
    const QCommandLineOption help = options.addHelpOption();
    QTextStream out(stdout);
    QTextStream errors(stderr);
    if (!readCommandOptions(options, arguments, help, errors, QStringLiteral("tallowby --class-report --help 列出选项")))
        return 2;
    if (options.isSet(names.setup))
        return schoolSetup(options.value(names.setup), out, errors);
    if (options.isSet(names.classAdd))
        return classAdd(options.value(names.classAdd), options, names, out, errors);
    return classReport(options, names, out, errors);
}
