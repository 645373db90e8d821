/*
 * Builds the two class windows that the profile window opens: one where a pupil joins or leaves a
 * class with a name and a PIN, and one where the teacher looks at a class's week and saves it.
 * Both fill in the server and the class from the saved membership. Joining first asks the gate for
 * the class's names and then for the pupil's login. It saves the membership, then asks the
 * RecordMove callback to move the open record to the server at once, and leaving forgets the
 * membership and moves the record back to the file. The teacher's window gets the teacher's login
 * role from the gate and reads the report with the typed password. It fills a table and keeps the
 * report, so that both save buttons write that same week. addClassButtons adds two buttons that
 * bring an open window forward, found by its object name, rather than making a second one.
 */
#include "class_windows.h"

#include "class_membership.h"
#include "class_report.h"
#include "output_file.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Each widget gets a fixed object name, so it can be found by name.
QLineEdit* field(QWidget* parent, const char* name, const QString& text = {})
{
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption)
{
    auto* made = new QPushButton(caption, parent);
    made->setObjectName(QString::fromLatin1(name));
    made->setStyleSheet(QStringLiteral("padding: 5px 12px;"));
    return made;
}

QLabel* messageLine(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// Made with the Qt::Window flag, it opens as a window of its own while still being a child of the
// profile window.
class JoinClassDialog final : public QWidget {
public:
    JoinClassDialog(QWidget* parent, const QString& settingsPath, RecordMove moveRecord)
        : QWidget(parent, Qt::Window), settingsPath(settingsPath), moveRecord(std::move(moveRecord))
    {
        setObjectName(QStringLiteral("joinClassWindow"));
        setWindowTitle(QStringLiteral("加入班级"));
        // With no saved membership the fields start empty.
        const ClassMembership saved = savedMembership(settingsPath).value_or(ClassMembership{});
        auto* layout = new QVBoxLayout(this);
        auto* about = new QLabel(QStringLiteral("学校的电脑或家里的电脑加入班级以后，练习记在学校的服务器上，老师能看到全班的练习。"
                                                "服务器和班级写在登录卡上。"),
                                 this);
        about->setWordWrap(true);
        layout->addWidget(about);
        auto* fields = new QFormLayout;
        server = field(this, "classServer", saved.server);
        server->setPlaceholderText(QStringLiteral("例如 192.168.1.10/school"));
        fields->addRow(QStringLiteral("服务器："), server);
        className = field(this, "className", saved.className);
        className->setPlaceholderText(QStringLiteral("例如 三年级2班"));
        fields->addRow(QStringLiteral("班级："), className);
        auto* find = button(this, "findNames", QStringLiteral("找我的名字"));
        fields->addRow(QString(), find);
        names = new QComboBox(this);
        names->setObjectName(QStringLiteral("classNames"));
        fields->addRow(QStringLiteral("我是："), names);
        pin = field(this, "classPin");
        pin->setEchoMode(QLineEdit::Password);
        pin->setMaxLength(4);
        // The validator accepts from zero to four digits, so a PIN can be typed one digit at a
        // time; joinClass then requires exactly four.
        pin->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,4}")), pin));
        fields->addRow(QStringLiteral("PIN："), pin);
        layout->addLayout(fields);
        auto* buttons = new QHBoxLayout;
        auto* join = button(this, "joinClass", QStringLiteral("加入"));
        auto* leave = button(this, "leaveClass", QStringLiteral("离开班级"));
        buttons->addWidget(join);
        buttons->addWidget(leave);
        layout->addLayout(buttons);
        message = messageLine(this, "classMessage");
        layout->addWidget(message);
        // A stored login is what marks the machine as joined, the same rule that savedMembership
        // applies.
        if (!saved.login.isEmpty())
            message->setText(QStringLiteral("这台电脑已经加入了 %1，是 %2。").arg(saved.className, saved.name));
        connect(find, &QPushButton::clicked, this, [this] { findNames(); });
        connect(join, &QPushButton::clicked, this, [this] { joinClass(); });
        connect(leave, &QPushButton::clicked, this, [this] { leaveClass(); });
        resize(420, 320);
    }

private:
    void findNames()
    {
        // The gate call blocks until the server answers, and the busy cursor shows this while it
        // waits.
        setCursor(Qt::BusyCursor);
        const GateAnswer answer = askClassNames(server->text(), className->text());
        unsetCursor();
        // The list is cleared and refilled even when the lookup fails, so a failed lookup leaves
        // no name to choose, and joinClass then refuses.
        names->clear();
        names->addItems(answer.names);
        message->setText(answer.problem.isEmpty() ? QStringLiteral("选自己的名字，再输入登录卡上的 PIN。") : answer.problem + u'。');
    }

    void joinClass()
    {
        // Both checks come before any call to the server.
        if (names->currentText().isEmpty() || pin->text().size() != 4) {
            message->setText(QStringLiteral("先找到并选好自己的名字，再输入 4 位数的 PIN。"));
            return;
        }
        setCursor(Qt::BusyCursor);
        const GateAnswer answer = askPupilLogin(server->text(), className->text(), names->currentText(), pin->text());
        unsetCursor();
        // The PIN is cleared after every attempt, whether it worked or not.
        pin->clear();
        if (!answer.problem.isEmpty()) {
            message->setText(answer.problem + u'。');
            return;
        }
        // The membership is saved before the record is moved, so if the move fails now the next
        // start still finds the class. The server and class are stored trimmed.
        saveMembership(settingsPath, {server->text().trimmed(), className->text().trimmed(), names->currentText(),
                                      answer.login.login, answer.login.password});
        message->setText(QStringLiteral("加入了 %1，是 %2。").arg(className->text().trimmed(), names->currentText())
                         + followRecord(serverUri(server->text(), answer.login.login, answer.login.password),
                                        QStringLiteral("练习记到学校的服务器上")));
    }

    void leaveClass()
    {
        forgetMembership(settingsPath);
        // Forgetting first means that recordPlace falls back to the file, and the empty server
        // tells followRecord to move the record back to it.
        message->setText(QStringLiteral("这台电脑离开了班级。") + followRecord(QString(), QStringLiteral("练习又记在这台电脑上")));
    }

    // Moves the window's record to `server` (empty: this computer's file) and
    // says where the pupil's pages go: there at once, or there from the next
    // start, and why not at once.
    QString followRecord(const QString& server, const QString& whereTo)
    {
        // Three cases: with no callback the pages go there from the next start; an empty reason
        // means they go there from now on; a reason is shown, followed by the note about the next
        // start.
        const QString why = moveRecord ? moveRecord(server) : QString();
        if (moveRecord && why.isEmpty())
            return QStringLiteral("从现在起，%1。").arg(whereTo);
        const QString later = QStringLiteral("下次打开程序时，%1。").arg(whereTo);
        return why.isEmpty() ? later : QStringLiteral("%1，练习记录现在换不过去；").arg(why) + later;
    }

    QString settingsPath;
    RecordMove moveRecord;
    QLineEdit* server;
    QLineEdit* className;
    QComboBox* names;
    QLineEdit* pin;
    QLabel* message;
};

class ClassWindow final : public QWidget {
public:
    ClassWindow(QWidget* parent, const QString& settingsPath) : QWidget(parent, Qt::Window)
    {
        setObjectName(QStringLiteral("classWindow"));
        setWindowTitle(QStringLiteral("班级"));
        const ClassMembership saved = savedMembership(settingsPath).value_or(ClassMembership{});
        auto* layout = new QVBoxLayout(this);
        auto* fields = new QFormLayout;
        server = field(this, "classServer", saved.server);
        server->setPlaceholderText(QStringLiteral("例如 192.168.1.10/school"));
        fields->addRow(QStringLiteral("服务器："), server);
        className = field(this, "className", saved.className);
        fields->addRow(QStringLiteral("班级："), className);
        // The teacher's password is never saved, so it is typed in again each time.
        password = field(this, "teacherPassword");
        password->setEchoMode(QLineEdit::Password);
        fields->addRow(QStringLiteral("老师的密码："), password);
        // Any day picks its week, because the report is built around the day it is given.
        week = new QDateEdit(QDate::currentDate(), this);
        week->setObjectName(QStringLiteral("classWeek"));
        week->setCalendarPopup(true);
        week->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        fields->addRow(QStringLiteral("哪一周："), week);
        layout->addLayout(fields);
        auto* buttons = new QHBoxLayout;
        auto* show = button(this, "showClassReport", QStringLiteral("看全班的练习"));
        auto* pdf = button(this, "saveClassPdf", QStringLiteral("存成 PDF"));
        auto* csv = button(this, "saveClassCsv", QStringLiteral("存成 CSV"));
        for (QPushButton* each : {show, pdf, csv})
            buttons->addWidget(each);
        layout->addLayout(buttons);
        summary = messageLine(this, "classSummary");
        layout->addWidget(summary);
        table = new QTableWidget(0, 6, this);
        table->setObjectName(QStringLiteral("classTable"));
        table->setHorizontalHeaderLabels({QStringLiteral("姓名"), QStringLiteral("天数"), QStringLiteral("分钟"), QStringLiteral("页数"),
                                          QStringLiteral("正确率"), QStringLiteral("情况")});
        table->setEditTriggers(QAbstractItemView::NoEditTriggers);
        table->verticalHeader()->hide();
        table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
        layout->addWidget(table, 1);
        connect(show, &QPushButton::clicked, this, [this] { showReport(); });
        connect(pdf, &QPushButton::clicked, this, [this] { save(true); });
        connect(csv, &QPushButton::clicked, this, [this] { save(false); });
        resize(620, 640);
    }

private:
    void showReport()
    {
        setCursor(Qt::BusyCursor);
        const GateAnswer teacher = askTeacherLogin(server->text(), className->text());
        // The read starts out as failed with the gate's problem. Only when the gate found the
        // teacher's login role is the report read with that role and the typed password.
        ClassReportRead read{std::nullopt, teacher.problem, true};
        if (teacher.problem.isEmpty())
            read = readClassReport(serverUri(server->text(), teacher.teacherLogin, password->text()), className->text().trimmed(),
                                   week->date());
        unsetCursor();
        // The stored report is replaced even when the read failed, so after a failed show the save
        // buttons ask for a new show instead of saving an older week.
        report = read.report;
        table->setRowCount(0);
        if (!report) {
            summary->setText(read.why + u'。');
            return;
        }
        int missing = 0;
        QStringList needHelp;
        for (const PupilOfWeek& pupil : report->pupils) {
            const int row = table->rowCount();
            table->insertRow(row);
            const QStringList cells{pupil.pupil.name, QString::number(pupil.days), QString::number(pupil.minutes),
                                    QString::number(pupil.pages),
                                    pupil.questions > 0 ? QStringLiteral("%1%").arg(pupil.percentRight()) : QStringLiteral("—"), pupil.state()};
            for (int column = 0; column < cells.size(); ++column)
                table->setItem(row, column, new QTableWidgetItem(cells[column]));
            // Those missing and those who need help are counted by the same rules the PDF uses.
            missing += pupil.practised() ? 0 : 1;
            if (pupil.needsHelp())
                needHelp.append(pupil.pupil.name);
        }
        QStringList lines{QStringLiteral("%1 %2 至 %3：全班 %4 人，没有练习的 %5 人，需要帮助的 %6 人。")
                              .arg(report->className, report->monday.toString(Qt::ISODate), report->sunday.toString(Qt::ISODate))
                              .arg(report->pupils.size())
                              .arg(missing)
                              .arg(needHelp.size())};
        for (const TypeOfClass& type : report->mostWrong)
            lines.append(QStringLiteral("%1：全班正确率 %2%%3")
                             .arg(type.exerciseType)
                             .arg(type.percentRight())
                             .arg(type.causes.empty() ? QString() : QStringLiteral("，") + causesInWords(type.causes)));
        summary->setText(lines.join(u'\n'));
    }

    void save(bool asPdf)
    {
        // Saving works only on the report that the last show produced.
        if (!report) {
            summary->setText(QStringLiteral("先按“看全班的练习”。"));
            return;
        }
        const QString suffix = asPdf ? QStringLiteral("pdf") : QStringLiteral("csv");
        const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("班级周报存到哪里"),
                                                          QStringLiteral("%1-%2.%3").arg(report->className, report->monday.toString(Qt::ISODate), suffix),
                                                          asPdf ? QStringLiteral("PDF 文件 (*.pdf)") : QStringLiteral("CSV 文件 (*.csv)"));
        // An empty path means the dialog was cancelled, and nothing is written.
        if (path.isEmpty())
            return;
        QString why;
        if (asPdf) {
            why = savedPdf(path, classReportPdf(*report), QStringLiteral("班级周报.pdf"));
        } else {
            QFile file(path);
            // A failure to open, write or flush the file leaves its errorString as the reason.
            if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(classReportCsv(*report)) < 0 || !file.flush())
                why = file.errorString();
        }
        summary->setText(why.isEmpty() ? QStringLiteral("存好了：%1").arg(path) : QStringLiteral("没有存成：%1。").arg(why));
    }

    QLineEdit* server;
    QLineEdit* className;
    QLineEdit* password;
    QDateEdit* week;
    QLabel* summary;
    QTableWidget* table;
    std::optional<ClassReportData> report;
};

} // namespace

QWidget* createJoinClassDialog(QWidget* parent, const QString& settingsPath, RecordMove moveRecord)
{
    return new JoinClassDialog(parent, settingsPath, std::move(moveRecord));
}

QWidget* createClassWindow(QWidget* parent, const QString& settingsPath)
{
    return new ClassWindow(parent, settingsPath);
}

void addClassButtons(QWidget* profileWindow, const QString& settingsPath, RecordMove moveRecord)
{
    // Without a box layout on the profile window, no class buttons are added at all.
    auto* layout = qobject_cast<QBoxLayout*>(profileWindow->layout());
    if (!layout)
        return;
    auto* row = new QHBoxLayout;
    auto* join = button(profileWindow, "openJoinClass", QStringLiteral("加入班级"));
    auto* teacher = button(profileWindow, "openClass", QStringLiteral("班级（老师用）"));
    row->addWidget(join);
    row->addWidget(teacher);
    row->addStretch();
    layout->addLayout(row);
    // Looks among the direct children of the profile window for a window with the name that its
    // constructor set. Clicking again brings that window forward, and a new window is made only
    // when none is found.
    const auto opener = [profileWindow](const char* name, std::function<QWidget*()> create) {
        return [profileWindow, name, create] {
            QWidget* window = profileWindow->findChild<QWidget*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
            if (!window)
                window = create();
            window->show();
            window->raise();
            window->activateWindow();
        };
    };
    // settingsPath and moveRecord are captured by value, because the click can come long after
    // addClassButtons has returned.
    QObject::connect(join, &QPushButton::clicked, profileWindow, opener("joinClassWindow", [profileWindow, settingsPath, moveRecord] {
                         return createJoinClassDialog(profileWindow, settingsPath, moveRecord);
                     }));
    QObject::connect(teacher, &QPushButton::clicked, profileWindow, opener("classWindow", [profileWindow, settingsPath] {
                         return createClassWindow(profileWindow, settingsPath);
                     }));
}
