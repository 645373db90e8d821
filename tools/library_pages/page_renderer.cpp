/*
 * Builds the HTML pages for one page source: renderPages picks a builder by the page's kind, and
 * each builder joins small string helpers into a body that document wraps in the full HTML5 frame.
 * Every text from the source passes through richText, which escapes it and turns "{a/b}" into a
 * stacked fraction, while a figure's SVG and a few fixed labels go in as they stand. The helpers
 * share no state, so pages can be built in any order. A puzzle gives two pages, a question page
 * and an answer page, and every other kind gives one.
 */
#include "page_renderer.h"

#include <QRegularExpression>

namespace {

// Added to a puzzle's title to name its answer page, so that "<title>答案.htm" sits beside
// "<title>.htm".
const QString answerSuffix = QStringLiteral("答案");

// The title is used as it stands, so two sources with the same title give the same file name;
// renderAll reports the second one as a problem.
QString pageFileName(const QString& title)
{
    return title + QStringLiteral(".htm");
}

// The inner HTML is not escaped here, so callers escape it first; an empty class leaves the
// attribute out. The multi-argument arg fills all placeholders in one pass, so a "%2" inside
// innerHtml is not replaced again. Example: element("p", "x", "q") gives "<p class=\"q\">x</p>"
// and a newline.
QString element(const QString& tag, const QString& innerHtml, const QString& className = {})
{
    const QString classAttribute = className.isEmpty() ? QString() : QStringLiteral(" class=\"%1\"").arg(className);
    return QStringLiteral("<%1%2>%3</%1>\n").arg(tag, classAttribute, innerHtml);
}

// One escaped <p> per text; an empty list gives an empty string.
QString paragraphs(const QStringList& texts)
{
    QString html;
    for (const QString& text : texts)
        html += element(QStringLiteral("p"), richText(text));
    return html;
}

QString heading(const PageSource& page, const QString& title)
{
    QString html = element(QStringLiteral("h1"), richText(title));
    if (!page.subtitle.isEmpty())
        html += element(QStringLiteral("p"), richText(page.subtitle), QStringLiteral("subtitle"));
    return html;
}

// An empty figure adds nothing; the SVG is markup and is therefore not escaped.
QString figure(const QString& svg)
{
    return svg.isEmpty() ? QString() : element(QStringLiteral("figure"), svg);
}

QString tableRow(const QStringList& cells, const QString& cellTag)
{
    QString html;
    for (const QString& cell : cells)
        html += QStringLiteral("<%1>%2</%1>").arg(cellTag, richText(cell));
    return element(QStringLiteral("tr"), html);
}

// Row 0 is always the header, even when it is the only row; the tbody is left out when no rows
// follow. Example: three rows give a thead with row 0 and a tbody with rows 1 and 2.
QString table(const TextTable& rows)
{
    if (rows.isEmpty())
        return {};
    QString body;
    for (qsizetype r = 1; r < rows.size(); ++r)
        body += tableRow(rows[r], QStringLiteral("td"));
    return element(QStringLiteral("table"),
                   element(QStringLiteral("thead"), tableRow(rows.front(), QStringLiteral("th")))
                       + (body.isEmpty() ? QString() : element(QStringLiteral("tbody"), body)));
}

// The file name is encoded by hrefTo, but the text goes in unescaped, so callers pass fixed
// labels. The "nav" class makes the rich text converter give the link the "button" class.
QString link(const QString& fileName, const QString& text)
{
    return element(QStringLiteral("p"), QStringLiteral("<a href=\"%1\">%2</a>").arg(hrefTo(fileName), text),
                   QStringLiteral("nav"));
}

// The question comes first, then its figure, its table and its choices; the choice list appears
// only when there is at least one choice.
QString question(const Item& item)
{
    QString choices;
    for (const QString& choice : item.choices)
        choices += element(QStringLiteral("li"), richText(choice));
    return element(QStringLiteral("p"), richText(item.question), QStringLiteral("q")) + figure(item.figure)
        + table(item.table) + (choices.isEmpty() ? QString() : element(QStringLiteral("ul"), choices, QStringLiteral("choices")));
}

// With no steps there is no div at all, so no lone 解答 heading is left. The caller picks the
// heading level to fit its nesting: h2 on a puzzle, h4 in an exam key and h3 on an olympiad paper.
QString solution(const QStringList& steps, const QString& headingTag)
{
    if (steps.isEmpty())
        return {};
    return element(QStringLiteral("div"), element(headingTag, QStringLiteral("解答")) + paragraphs(steps),
                   QStringLiteral("solution"));
}

// Only the title is escaped here, because it reaches <title> raw rather than through richText; the
// body class names the page kind.
QString document(const QString& title, const QString& kindClass, const QString& body)
{
    return QStringLiteral("<!DOCTYPE html>\n"
                          "<html lang=\"zh-CN\">\n"
                          "<head>\n"
                          "<meta charset=\"utf-8\"/>\n"
                          "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\"/>\n"
                          "<title>%1</title>\n"
                          "<link rel=\"stylesheet\" href=\"library.css\"/>\n"
                          "</head>\n"
                          "<body class=\"%2\">\n"
                          "<main>\n%3</main>\n"
                          "</body>\n"
                          "</html>\n")
        .arg(title.toHtmlEscaped(), kindClass, body);
}

QList<RenderedPage> storyPages(const PageSource& page)
{
    // The think box carries both "think" and "box"; the rich text converter checks for "think"
    // first, so it becomes a think box.
    const QString think = element(QStringLiteral("h2"), QStringLiteral("想一想")) + element(QStringLiteral("p"), richText(page.think));
    const QString body = heading(page, page.title) + paragraphs(page.paragraphs)
        + element(QStringLiteral("div"), think, QStringLiteral("think box"));
    return {{pageFileName(page.title), document(page.title, QStringLiteral("story"), body)}};
}

QString puzzleAnswer(const PuzzleAnswer& answer, const QString& headingTag)
{
    // trimmed() drops the newline that element adds after </strong>, so the answer paragraph holds
    // nothing but the bold answer.
    return solution(answer.paragraphs, headingTag)
        + element(QStringLiteral("p"), element(QStringLiteral("strong"), richText(answer.answer)).trimmed(), QStringLiteral("answer"));
}

// The solution and the answer wait behind a 看答案 button: the pupil tries first.
QString reveal(const QString& answerHtml)
{
    return element(QStringLiteral("details"), element(QStringLiteral("summary"), QStringLiteral("看答案")) + answerHtml,
                   QStringLiteral("reveal"));
}

QList<RenderedPage> puzzlePages(const PageSource& page)
{
    // The same answer is built twice: hidden behind the button on the puzzle page, and shown
    // openly on the answer page with a link back to the question.
    const QString answerTitle = page.title + answerSuffix;
    const QString puzzleBody = heading(page, page.title) + paragraphs(page.paragraphs) + figure(page.figure)
        + table(page.table) + reveal(puzzleAnswer(page.answer, QStringLiteral("h2")));
    // The answer has a leaf of its own as well.
    const QString answerBody = element(QStringLiteral("h1"), richText(answerTitle)) + puzzleAnswer(page.answer, QStringLiteral("h2"))
        + link(pageFileName(page.title), QStringLiteral("回到题目"));
    return {{pageFileName(page.title), document(page.title, QStringLiteral("puzzle"), puzzleBody)},
            {pageFileName(answerTitle), document(answerTitle, QStringLiteral("puzzle"), answerBody)}};
}

QList<RenderedPage> examPages(const PageSource& page)
{
    // The line of blanks is for the pupil's name and score on a printed paper.
    QString body = heading(page, page.title)
        + element(QStringLiteral("p"), QStringLiteral("姓名＿＿＿＿＿＿＿＿　　得分＿＿＿＿＿＿"), QStringLiteral("pupil"));
    QString key = element(QStringLiteral("h2"), QStringLiteral("参考答案"));
    // Questions and answers are gathered in the same loop and the same order, so item N of a
    // section's <ol> lines up with answer N of its key.
    for (const Section& section : page.sections) {
        QString questions, answers;
        for (const Item& item : section.items) {
            questions += element(QStringLiteral("li"), question(item));
            answers += element(QStringLiteral("li"), element(QStringLiteral("p"), richText(item.answer))
                                                         + solution(item.solution, QStringLiteral("h4")));
        }
        body += element(QStringLiteral("section"), element(QStringLiteral("h2"), richText(section.heading))
                                                       + element(QStringLiteral("ol"), questions, QStringLiteral("items")));
        // The key names each section without its points, through shortHeading.
        key += element(QStringLiteral("h3"), richText(shortHeading(section.heading)))
            + element(QStringLiteral("ol"), answers, QStringLiteral("items"));
    }
    // The key waits behind a 看答案 button, as an olympiad paper's answers
    // do, so that the paper can be handed to a pupil.
    body += reveal(element(QStringLiteral("section"), key, QStringLiteral("key")));
    return {{pageFileName(page.title), document(page.title, QStringLiteral("exam"), body)}};
}

QList<RenderedPage> olympiadPages(const PageSource& page)
{
    QString body = heading(page, page.title);
    // Problems are numbered by their position, starting at 1: index 0 gives 第1题.
    for (qsizetype i = 0; i < page.problems.size(); ++i) {
        const Item& problem = page.problems[i];
        // Most answers start with "答：" already; the label is only for bare ones.
        const QString label = problem.answer.startsWith(u'答') ? QString() : QStringLiteral("<strong>答案：</strong>");
        const QString answer = label + richText(problem.answer);
        const QString revealed = solution(problem.solution, QStringLiteral("h3")) + element(QStringLiteral("p"), answer, QStringLiteral("answer"));
        body += element(QStringLiteral("section"),
                        element(QStringLiteral("h2"), QStringLiteral("第%1题").arg(i + 1)) + question(problem) + reveal(revealed),
                        QStringLiteral("problem"));
    }
    return {{pageFileName(page.title), document(page.title, QStringLiteral("olympiad"), body)}};
}

} // namespace

// Percent-encodes the space, the characters of the set below and control characters under 0x20 as
// two uppercase hex digits, then escapes the result for an attribute. Example: "a b#.htm" gives
// "a%20b%23.htm". '%' itself becomes "%25", and every other character, Chinese included, is kept
// as it is.
QString hrefTo(const QString& fileName)
{
    static const QString special = QStringLiteral(" \"#%<>?\\^`{|}");
    QString href;
    for (const QChar c : fileName) {
        if (special.contains(c) || c.unicode() < 0x20)
            href += QStringLiteral("%%1").arg(c.unicode(), 2, 16, QLatin1Char('0')).toUpper();
        else
            href += c;
    }
    return href.toHtmlEscaped();
}

QString richText(const QString& text)
{
    // A numerator and a denominator hold no braces or slashes, so "{a/b/c}" stays as text. In
    // "{1/{2/3}}" only "{2/3}" matches, and the outer "{1/" and "}" are kept as escaped text.
    static const QRegularExpression fraction(QStringLiteral("\\{([^{}/]+)/([^{}/]+)\\}"));
    QString html;
    qsizetype done = 0;
    for (auto matches = fraction.globalMatch(text); matches.hasNext();) {
        const QRegularExpressionMatch match = matches.next();
        // The text before each match is escaped, as is each part of the fraction, so no markup in
        // the source gets through. Example: "共{3/4}米" gives "共", a fraction span with 3 over 4,
        // then "米".
        html += text.mid(done, match.capturedStart() - done).toHtmlEscaped();
        html += QStringLiteral("<span class=\"frac\"><span class=\"num\">%1</span><span class=\"den\">%2</span></span>")
                    .arg(match.captured(1).toHtmlEscaped(), match.captured(2).toHtmlEscaped());
        done = match.capturedEnd();
    }
    return html + text.mid(done).toHtmlEscaped();
}

QString shortHeading(const QString& heading)
{
    static const QRegularExpression bracket(QStringLiteral("[（(]"));
    // Cuts at the first opening bracket, full-width or ASCII. A heading with no bracket, or one
    // that starts with a bracket (cut 0), is returned whole.
    const qsizetype cut = heading.indexOf(bracket);
    return cut > 0 ? heading.left(cut) : heading;
}

QList<RenderedPage> renderPages(const PageSource& page)
{
    switch (page.kind) {
    case PageKind::Story:
        return storyPages(page);
    case PageKind::Puzzle:
        return puzzlePages(page);
    case PageKind::Exam:
        return examPages(page);
    case PageKind::Olympiad:
        return olympiadPages(page);
    }
    // Reached only for a kind value outside the four cases, and then the source gives no pages at
    // all.
    return {};
}
