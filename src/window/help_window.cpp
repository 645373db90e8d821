/*
 * Builds the F1 help dialog, with a fixed rich-text page on practising, marking and keys, and the
 * About box it opens, which can in turn open the licence text from the program's resources. The
 * help dialog is returned and never deleted on close, so the caller can show it again; the About
 * box and the licence window each delete themselves once closed. The About button calls showAbout
 * with the help dialog, whose licence button calls showLicence with that same dialog.
 */
#include "help_window.h"
#include "window_size.h"

#include "page_font.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

// Raw string literal of HTML; createHelpWindow reads its bytes with QString::fromUtf8, so they are
// taken as UTF-8.
const char* const helpPage = R"(
<h2>怎样练习</h2>
<ol>
<li>在上面选一个标签，比如“加减乘除”或“时间换算”。</li>
<li>在左边点一种题目，就出一页新题。</li>
<li>在每道题的框里写上答案，都写好了，按“提交答案”。</li>
<li>想再练同一种题，按“出 题”，就换一页新题。</li>
</ol>
<p>窗口可以拉大、拉小或者最大化，题目跟着一起变大变小。屏幕太小的时候，拉动窗口边上的滚动条，就能看到整页。</p>

<h2>怎样判分</h2>
<ul>
<li>答对的题后面打 √；答错的题打 ×，后面写着正确答案。</li>
<li>页面下面的一行写着答对了几道题，用了几秒。出题以后，右上角的“用时”一秒一秒地数。</li>
<li>答案要照题目的样子写：时间写成 8:30，有两个框的题两个框都要写对。</li>
<li>每一页的成绩都记在“练习记录”里。</li>
</ul>

<h2>左边的标记</h2>
<ul>
<li>题目后面的“一上”“五下”，是课本里第一次学这种题的年级和学期：“一上”就是一年级上册。勾上“只看我的年级”，就只列出这个学期的题。</li>
<li>★ 是练得怎么样，看最近三页：答对八成以上得 ★；答对九成以上，而且不比这个年级的同学慢，得 ★★；三天各做一页，全对而且够快，得 ★★★。</li>
</ul>

<h2>谁在练习、今日练习、智能练习</h2>
<ul>
<li>几个孩子用同一台电脑时，按右上角的“谁在练习”，选自己的名字，按“就是我”（或者双击名字）。每人有自己的练习记录和错题本。换了人，屏幕上的题就换成新的一页。</li>
<li>“今日练习”按练习记录，排出今天大约 15 分钟的题：先是错题本里今天要重做的题，再是练得不够好的题和还没学过的新题。点一项就开始做，做完一页就打一个 ✔。</li>
<li>“智能练习”列出加法、减法、时间、分数等几样，每一样后面写着你现在能做到哪一步。选一样，按“开始”（或者双击它），就出一页十道题：大多是你正在学的，还有一两道已经会的和一道难一点的。提交以后，最上面会有一行绿字，告诉你这一样练到了哪里。“难度”可以选轻松、适中或挑战，每个孩子选自己的。</li>
</ul>

<h2>口算题卡</h2>
<p>按“打印”（Ctrl+P）时，可以选“口算题卡”，写上要几张：每张都是这种题目的新题，老师可以发给全班，答案印在后面。</p>

<h2>键盘</h2>
<table cellspacing="0" cellpadding="4">
<tr><td><b>Enter</b></td><td>在答案框里：到下一个框；在最后一个框里：到“提交答案”</td></tr>
<tr><td><b>Enter</b> 或 <b>空格</b></td><td>按下有橙色框的按钮</td></tr>
<tr><td><b>Tab</b>、<b>Shift+Tab</b></td><td>到下一个、上一个框或按钮</td></tr>
<tr><td><b>↑ ↓</b> 和 <b>Enter</b></td><td>在左边选一种题目，按 Enter 出题</td></tr>
<tr><td><b>Ctrl+P</b></td><td>打印这一页题目，后面跟着答案</td></tr>
<tr><td><b>Ctrl+R</b></td><td>练习记录：每天练了什么，答对了几道，用了几秒</td></tr>
<tr><td><b>Ctrl+E</b></td><td>错题本：做错的题，按“今天的错题”再做一遍</td></tr>
<tr><td><b>Alt+←</b>、<b>Alt+→</b></td><td>游戏、故事和试卷的网页：后退、前进</td></tr>
<tr><td><b>F1</b></td><td>这个帮助</td></tr>
<tr><td><b>Ctrl+Q</b></td><td>退出</td></tr>
</table>
)";

// Modeless and deleted when closed, so each press opens a new window; if the resource cannot be
// opened, the text simply stays empty.
void showLicence(QWidget* parent)
{
    auto* window = new QDialog(parent);
    window->setObjectName(QStringLiteral("licenceWindow"));
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(QStringLiteral("GNU 通用公共许可证第 3 版"));
    window->setFont(fontOfSize(10.5));
    auto* text = new QPlainTextEdit(window);
    text->setReadOnly(true);
    QFile licence(QStringLiteral(":/window/LICENSE"));
    if (licence.open(QIODevice::ReadOnly))
        text->setPlainText(QString::fromUtf8(licence.readAll()));
    auto* layout = new QVBoxLayout(window);
    layout->addWidget(text);
    resizeWithinScreen(window, {640, 520});
    window->show();
}

} // namespace

QDialog* createHelpWindow(QWidget* parent)
{
    auto* help = new QDialog(parent);
    help->setObjectName(QStringLiteral("helpWindow"));
    help->setWindowTitle(QStringLiteral("帮助 - 快乐学数学"));
    auto* text = new QTextBrowser(help);
    text->setObjectName(QStringLiteral("helpText"));
    text->setAccessibleName(QStringLiteral("帮助"));
    text->setFont(fontOfSize(11));
    text->setHtml(QString::fromUtf8(helpPage));
    // Buttons of our own words: the program loads no translations of Qt's.
    auto* buttons = new QDialogButtonBox(help);
    QPushButton* about = buttons->addButton(QStringLiteral("关于快乐学数学"), QDialogButtonBox::HelpRole);
    about->setObjectName(QStringLiteral("aboutButton"));
    buttons->addButton(QStringLiteral("关闭"), QDialogButtonBox::RejectRole);
    // With help as parent, the About box is window-modal over the help dialog; help as context
    // drops the connection if help is destroyed.
    QObject::connect(about, &QPushButton::clicked, help, [help] { showAbout(help); });
    QObject::connect(buttons, &QDialogButtonBox::rejected, help, &QDialog::reject);
    auto* layout = new QVBoxLayout(help);
    layout->addWidget(text);
    layout->addWidget(buttons);
    // Set after the browser's own font: a font set explicitly on a child is not replaced by its
    // parent's, so the page keeps size 11 while the buttons take 10.5.
    help->setFont(fontOfSize(10.5));
    // The whole page where the screen has room; a netbook's scrolls.
    resizeWithinScreen(help, {640, 640});
    // The close button only rejects, which hides the dialog, so the caller may keep this pointer
    // and show the same dialog again.
    return help;
}

void showAbout(QWidget* parent)
{
    auto* about = new QMessageBox(parent);
    about->setObjectName(QStringLiteral("aboutBox"));
    about->setAttribute(Qt::WA_DeleteOnClose);
    about->setWindowTitle(QStringLiteral("关于快乐学数学"));
    about->setFont(fontOfSize(10.5));
    about->setTextFormat(Qt::RichText);
    // TALLOWBY_VERSION has to expand to a string literal, since QStringLiteral accepts only
    // literals.
    about->setText(QStringLiteral("<h3>快乐学数学（Tallowby）</h3><p>版本 %1</p>").arg(QStringLiteral(TALLOWBY_VERSION)));
    about->setInformativeText(QStringLiteral(
        "<p>给一至六年级小学生的数学练习软件。</p>"
        "<p>这是自由软件：你可以依照自由软件基金会发布的 GNU 通用公共许可证第 3 版，"
        "或者（由你选择）任何更新的版本（GPL-3.0-or-later），使用、复制、修改和分发它。"
        "它不附带任何担保。许可证全文在随软件附带的 LICENSE 文件里。</p>"));
    QPushButton* licence = about->addButton(QStringLiteral("许可证全文"), QMessageBox::ActionRole);
    // The licence window gets the About box's parent rather than the box, so it does not die with
    // the box; that parent as context drops the connection if it is destroyed first.
    QObject::connect(licence, &QPushButton::clicked, parent, [parent] { showLicence(parent); });
    about->addButton(QStringLiteral("关闭"), QMessageBox::RejectRole);
    // open() shows the box window-modal and returns at once; WA_DeleteOnClose frees it when it
    // closes.
    about->open();
}
