/*
 * Turns a rendered HTML page, which must be well-formed XML, into the rich text the program's text
 * view shows, together with the figures that are to be drawn as pictures. readTree parses the page
 * into a Node tree, richTextPage checks that it has an html element with a head holding a title
 * and a body, and a Converter walks the body. block handles block elements recursively and carries
 * a Context that tells each block where it stands (box, solution, key or hidden answer) and
 * whether it starts a sheet; inlineNode handles the text inside them. The first problem found is
 * kept and the page is then given up, so the caller gets either complete rich text or an error. A
 * Converter counts answers, problem sections and figures across the whole page, so it serves one
 * page only.
 */
#include "rich_text.h"

#include "page_renderer.h"

#include <QUrl>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <utility>
#include <vector>

namespace {

// One element of the page (or a text, when name is empty), as read.
struct Node {
    // The qualified name as written, prefix included; empty for a text node.
    QString name;
    QString text;
    QXmlStreamAttributes attributes;
    std::vector<Node> children;

    QString attribute(const QString& key) const { return attributes.value(key).toString(); }
    bool hasClass(const QString& className) const
    {
        // The class attribute is split on spaces, so "think box" has both classes.
        return attribute(QStringLiteral("class")).split(u' ', Qt::SkipEmptyParts).contains(className);
    }
    // Whitespace between elements reads as text nodes; these are skipped, while an element, even
    // an empty one, is never blank.
    bool isBlank() const { return name.isEmpty() && text.trimmed().isEmpty(); }
    // All text of the subtree with the markup dropped; used for the title, the summary, the length
    // test of key answers and the parts of a fraction.
    QString plainText() const
    {
        QString all = text;
        for (const Node& child : children)
            all += child.plainText();
        return all;
    }
};

// The namespace declarations of a figure stay plain attributes, so that the
// figure can be written out again as it was.
bool readTree(const QString& html, Node& root, QString& error)
{
    QXmlStreamReader xml(html);
    xml.setNamespaceProcessing(false);
    // The stack holds only the current element and its ancestors. A new child goes into the top
    // node's vector, which is the one that may reallocate, and none of that node's children is on
    // the stack then, so the stored pointers stay valid.
    std::vector<Node*> open{&root};
    while (!xml.atEnd()) {
        // Comments, processing instructions and the DOCTYPE fall to the default case and are
        // dropped.
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement: {
            Node& element = open.back()->children.emplace_back();
            element.name = xml.qualifiedName().toString();
            element.attributes = xml.attributes();
            open.push_back(&element);
            break;
        }
        case QXmlStreamReader::EndElement:
            open.pop_back();
            break;
        case QXmlStreamReader::Characters:
            open.back()->children.push_back({QString(), xml.text().toString(), {}, {}});
            break;
        default:
            break;
        }
    }
    // On an error the caller returns at once, so the part of the tree already built is never used.
    if (xml.hasError())
        error = QStringLiteral("not well-formed: %1 (line %2)").arg(xml.errorString()).arg(xml.lineNumber());
    return !xml.hasError();
}

// Attributes are written back by their qualified names, so namespace declarations such as xmlns
// come out again as plain attributes; text is escaped by the writer.
void writeSvg(QXmlStreamWriter& out, const Node& node)
{
    if (node.name.isEmpty()) {
        out.writeCharacters(node.text);
        return;
    }
    out.writeStartElement(node.name);
    for (const QXmlStreamAttribute& attribute : node.attributes)
        out.writeAttribute(attribute.qualifiedName().toString(), attribute.value().toString());
    for (const Node& child : node.children)
        writeSvg(out, child);
    out.writeEndElement();
}

// Looks only at direct children and returns the first match, or null.
const Node* findChild(const Node& parent, const QString& name)
{
    for (const Node& child : parent.children)
        if (child.name == name)
            return &child;
    return nullptr;
}

// Where a block stands: inside a box, a solution, the answer key, or the answer behind a 看答案 button.
struct Context {
    QString role;    // "think", "box", "solution", "key" or empty
    int answer = -1; // the user state of the blocks: K for the answer behind button K
    // Set only by key, and only for the first block of the key.
    bool newSheet = false; // the block starts a new sheet on paper
};

// Writes the converted blocks as it walks and collects the figures and the first error on the way;
// richTextPage reads figures and error after blocks returns.
class Converter {
public:
    Converter(QString name, QString figureFolder) : name(std::move(name)), figureFolder(std::move(figureFolder)) {}

    QString blocks(const Node& parent, const Context& context)
    {
        QString html;
        for (const Node& child : parent.children)
            html += block(child, context);
        return html;
    }

    // Only links that are direct children of parent get linkClass: a link nested inside <strong>
    // or <span> is converted by a call that passes no class.
    QString inlines(const Node& parent, const QString& linkClass = {})
    {
        QString html;
        for (const Node& child : parent.children)
            html += inlineNode(child, linkClass);
        return html;
    }

    QList<RichFigure> figures;
    QString error;

private:
    // The box and think classes are tested before the tag name, so a <p class="think"> and a <div
    // class="think box"> both become boxes. Loose text at block level is a problem, because the
    // view needs every text inside a paragraph.
    QString block(const Node& node, const Context& context)
    {
        if (node.isBlank())
            return {};
        if (node.name.isEmpty())
            return fail(QStringLiteral("text outside a paragraph: “%1”").arg(node.text.trimmed()));
        if (node.hasClass(QStringLiteral("box")) || node.hasClass(QStringLiteral("think")))
            return box(node, context);
        if (node.name == u"p")
            return paragraph(node, context);
        if (QStringList{QStringLiteral("h1"), QStringLiteral("h2"), QStringLiteral("h3"), QStringLiteral("h4")}.contains(node.name))
            return open(node.name, context.role, context) + inlines(node) + QStringLiteral("</%1>\n").arg(node.name);
        // A solution div sets the role "solution" and keeps the answer number but drops newSheet;
        // any other div, and main, passes its context on unchanged.
        if (node.name == u"main" || node.name == u"div")
            return blocks(node, node.hasClass(QStringLiteral("solution")) ? Context{QStringLiteral("solution"), context.answer} : context);
        if (node.name == u"section")
            return section(node, context);
        if (node.name == u"figure")
            return figure(node, context);
        if (node.name == u"table")
            return table(node);
        // An item list in the key becomes a five-to-a-row grid only when every answer in it is
        // short; otherwise its items are numbered one per paragraph.
        if (node.name == u"ol" && node.hasClass(QStringLiteral("items")))
            return context.role == u"key" && allShort(node) ? keyGrid(node, context) : numberedItems(node, context);
        if (node.name == u"ul" && node.hasClass(QStringLiteral("choices")))
            return choices(node, context);
        if (node.name == u"details" && node.hasClass(QStringLiteral("reveal")))
            return reveal(node, context);
        // fail returns an empty string, so the walk goes on, but the page is refused later because
        // the error is set.
        return fail(QStringLiteral("unknown block <%1>").arg(node.name));
    }

    QString inlineNode(const Node& node, const QString& linkClass)
    {
        if (node.name.isEmpty())
            return node.text.toHtmlEscaped();
        if (node.name == u"strong" || node.name == u"b")
            return QStringLiteral("<b>") + inlines(node) + QStringLiteral("</b>");
        // The href comes back from the reader unescaped, so it is escaped again for the attribute.
        if (node.name == u"a")
            return QStringLiteral("<a href=\"%1\"%2>%3</a>")
                .arg(node.attribute(QStringLiteral("href")).toHtmlEscaped(), classAttribute(linkClass), inlines(node));
        if (node.name == u"span" && node.hasClass(QStringLiteral("frac")))
            return fraction(node);
        if (node.name == u"span")
            return inlines(node);
        if (node.name == u"br")
            return QStringLiteral("<br/>");
        return fail(QStringLiteral("unknown inline element <%1>").arg(node.name));
    }

    static QString classAttribute(const QString& className)
    {
        return className.isEmpty() ? QString() : QStringLiteral(" class=\"%1\"").arg(className);
    }

    // A block with its class and, inside an answer or a control line, its user state.
    static QString open(const QString& tag, const QString& className, const Context& context)
    {
        // Example: answer 3 with newSheet set gives
        // style="-qt-user-state:3;page-break-before:always"; with answer -1 and no sheet break,
        // the style attribute is left out.
        QStringList style;
        if (context.answer >= 0)
            style.append(QStringLiteral("-qt-user-state:%1").arg(context.answer));
        if (context.newSheet)
            style.append(QStringLiteral("page-break-before:always"));
        const QString styleAttribute = style.isEmpty() ? QString() : QStringLiteral(" style=\"%1\"").arg(style.join(u';'));
        return QStringLiteral("<%1%2%3>").arg(tag, classAttribute(className), styleAttribute);
    }

    // A paragraph takes its own class, else that of where it stands; the
    // running text of a page is "text".
    QString paragraph(const Node& node, const Context& context)
    {
        // A nav paragraph's links become buttons through the "button" class.
        QString className = node.attribute(QStringLiteral("class"));
        if (className.isEmpty())
            className = context.role.isEmpty() ? QStringLiteral("text") : context.role;
        return open(QStringLiteral("p"), className, context)
            + inlines(node, className == u"nav" ? QStringLiteral("button") : QString()) + QStringLiteral("</p>\n");
    }

    QString box(const Node& node, const Context& context)
    {
        // The inner blocks keep the answer number, so a box behind a button hides with the rest of
        // its answer. A box that is itself a <p> becomes one paragraph in the box's class; any
        // other box converts its children as blocks.
        const QString role = node.hasClass(QStringLiteral("think")) ? QStringLiteral("think") : QStringLiteral("box");
        const Context inside{role, context.answer};
        const QString body = node.name == u"p" ? open(QStringLiteral("p"), role, inside) + inlines(node) + QStringLiteral("</p>")
                                               : blocks(node, inside);
        return QStringLiteral("<table class=\"%1\" width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"10\">"
                              "<tr><td>%2</td></tr></table>\n")
            .arg(role, body);
    }

    QString section(const Node& node, const Context& context)
    {
        if (node.hasClass(QStringLiteral("key")))
            return key(node, context);
        // A line between two problems of an olympiad paper.
        const bool between = node.hasClass(QStringLiteral("problem")) && problems++ > 0;
        return (between ? QStringLiteral("<hr class=\"problem\"/>\n") : QString()) + blocks(node, context);
    }

    // A paper's answer key stands on a sheet of its own when printed, so that
    // the questions can be handed out without it.
    QString key(const Node& node, const Context& context)
    {
        QString html;
        bool first = true;
        for (const Node& child : node.children) {
            if (child.isBlank())
                continue;
            // std::exchange passes true to the first non-blank child only, so only that block
            // carries the page break.
            html += block(child, Context{QStringLiteral("key"), context.answer, std::exchange(first, false)});
        }
        return html;
    }

    QString figure(const Node& node, const Context& context)
    {
        QString html;
        for (const Node& child : node.children) {
            if (child.isBlank())
                continue;
            if (child.name != u"svg")
                return fail(QStringLiteral("a figure holds <%1>, not an <svg>").arg(child.name));
            // Example: width "240px" loses "px" and reads as 240; a missing, unreadable or zero
            // width or height gives an empty size, and the figure fails.
            const QSize size(int(child.attribute(QStringLiteral("width")).remove(QStringLiteral("px")).toDouble()),
                             int(child.attribute(QStringLiteral("height")).remove(QStringLiteral("px")).toDouble()));
            if (size.isEmpty())
                return fail(QStringLiteral("a figure without its width and height"));
            // Figures are numbered across the page from 1, so the second figure of page "X" is
            // "X-figure2.png". The picture's path takes figureFolder in front, which is empty for
            // pages that sit in the figures' own folder.
            RichFigure drawn{QStringLiteral("%1-figure%2.png").arg(name).arg(figures.size() + 1), {}, size};
            QXmlStreamWriter out(&drawn.svg);
            writeSvg(out, child);
            figures.append(drawn);
            html += open(QStringLiteral("p"), QStringLiteral("figure"), context)
                + QStringLiteral("<img src=\"%1\" width=\"%2\" height=\"%3\"/></p>\n")
                      .arg(hrefTo(figureFolder + drawn.fileName))
                      .arg(size.width())
                      .arg(size.height());
        }
        return html;
    }

    QString table(const Node& node)
    {
        QString rows;
        // Breadth-first over the table, its thead and its tbody: rows placed straight in the table
        // come first, then the thead rows, then the tbody rows. Any other non-blank child fails.
        std::vector<const Node*> pending{&node};
        for (std::size_t i = 0; i < pending.size(); ++i)
            for (const Node& child : pending[i]->children) {
                if (child.name == u"thead" || child.name == u"tbody")
                    pending.push_back(&child);
                else if (child.name == u"tr")
                    rows += tableRow(child);
                else if (!child.isBlank())
                    return fail(QStringLiteral("a table holds <%1>").arg(child.name));
            }
        // The table's own class is not kept; every table becomes class "grid".
        return QStringLiteral("<table class=\"grid\" align=\"center\" border=\"1\" cellspacing=\"0\" cellpadding=\"6\">%1</table>\n")
            .arg(rows);
    }

    QString tableRow(const Node& row)
    {
        QString cells;
        // Children other than th and td, text included, are skipped without a problem.
        for (const Node& cell : row.children)
            if (cell.name == u"th" || cell.name == u"td")
                cells += QStringLiteral("<%1>%2</%1>").arg(cell.name, inlines(cell));
        return QStringLiteral("<tr>%1</tr>").arg(cells);
    }

    // Each question carries its number in front of its first paragraph, so
    // that the numbers run on across figures and tables between them.
    QString numberedItems(const Node& list, const Context& context)
    {
        QString html;
        int number = 0;
        for (const Node& item : list.children) {
            if (item.isBlank())
                continue;
            if (item.name != u"li")
                return fail(QStringLiteral("a list holds <%1>").arg(item.name));
            // An item with no <p> still uses up its number, so the numbers stay in step with the
            // HTML list.
            ++number;
            bool numbered = false;
            for (const Node& part : item.children) {
                if (!numbered && part.name == u"p") {
                    numbered = true;
                    html += open(QStringLiteral("p"), QStringLiteral("item"), context)
                        + QStringLiteral("<b class=\"number\">%1.</b> ").arg(number) + inlines(part) + QStringLiteral("</p>\n");
                } else {
                    // Parts after the first paragraph are converted as blocks in the role "more",
                    // keeping the answer number but not newSheet.
                    html += block(part, Context{QStringLiteral("more"), context.answer});
                }
            }
        }
        return html;
    }

    // The key's short answers five to a row, as a paper prints them.
    static bool allShort(const Node& list)
    {
        for (const Node& item : list.children) {
            if (item.isBlank())
                continue;
            int paragraphs = 0;
            for (const Node& part : item.children)
                if (!part.isBlank() && (part.name != u"p" || ++paragraphs > 1 || part.plainText().size() > 12))
                    return false;
        }
        return true;
    }

    // Five to a line, as a paper prints them; in paragraphs, which the view
    // can hide and show behind a 看答案 button, as it cannot a table's cells.
    QString keyGrid(const Node& list, const Context& context)
    {
        constexpr int perRow = 5;
        std::vector<QStringList> rows;
        int number = 0;
        for (const Node& item : list.children) {
            if (item.isBlank())
                continue;
            // A new row starts with items 1, 6, 11 and so on, so 12 answers give rows of 5, 5 and
            // 2.
            if (number % perRow == 0)
                rows.emplace_back();
            const Node* answer = findChild(item, QStringLiteral("p"));
            // An item without a <p> keeps its number but shows an empty answer.
            rows.back().append(QStringLiteral("<span class=\"number\">%1.</span> %2").arg(++number).arg(answer ? inlines(*answer) : QString()));
        }
        QString html;
        for (const QStringList& row : rows)
            html += open(QStringLiteral("p"), QStringLiteral("key"), context) + row.join(QStringLiteral("\u3000\u3000\u3000")) + QStringLiteral("</p>\n");
        return html;
    }

    QString choices(const Node& list, const Context& context)
    {
        QStringList each;
        // Non-li children are ignored; every choice goes into one paragraph.
        for (const Node& choice : list.children)
            if (choice.name == u"li")
                each.append(inlines(choice));
        return open(QStringLiteral("p"), QStringLiteral("choices"), context) + each.join(QStringLiteral("\u3000\u3000\u3000"))
            + QStringLiteral("</p>\n");
    }

    // The button is a link to "#answer-K" on a control line; the answer's
    // blocks carry K and start hidden.
    QString reveal(const Node& node, const Context& context)
    {
        // Answers are numbered per page, starting at 1, and the control line takes state 0 through
        // its own Context. The label is the summary's escaped text, or 看答案 when there is no
        // summary, padded with ideographic spaces.
        const int answer = ++answers;
        const Node* summary = findChild(node, QStringLiteral("summary"));
        QString html = open(QStringLiteral("p"), QStringLiteral("reveal"), Context{context.role, 0})
            + QStringLiteral("<a class=\"reveal\" href=\"#answer-%1\">\u3000%2\u3000</a></p>\n")
                  .arg(answer)
                  .arg(summary ? summary->plainText().trimmed().toHtmlEscaped() : QStringLiteral("看答案"));
        // Every child except the summary is converted with this answer's number, so all of its
        // blocks carry the same user state.
        for (const Node& child : node.children)
            if (child.name != u"summary")
                html += block(child, Context{context.role, answer});
        return html;
    }

    QString fraction(const Node& node)
    {
        const Node* numerator = nullptr;
        const Node* denominator = nullptr;
        // When several parts carry the same class, the last one wins.
        for (const Node& part : node.children) {
            if (part.hasClass(QStringLiteral("num")))
                numerator = &part;
            if (part.hasClass(QStringLiteral("den")))
                denominator = &part;
        }
        if (!numerator || !denominator)
            return fail(QStringLiteral("a fraction without its numerator or denominator"));
        // Word joiners keep the fraction on the line of the words round it:
        // a line would otherwise break on either side, even before "。".
        return QStringLiteral("\u2060<img src=\"fraction:%1/%2\"/>\u2060")
            .arg(QString::fromLatin1(QUrl::toPercentEncoding(numerator->plainText())),
                 QString::fromLatin1(QUrl::toPercentEncoding(denominator->plainText())));
    }

    QString fail(const QString& problem)
    {
        // Only the first problem is kept, because later ones often follow from it; the empty
        // return lets callers keep joining strings.
        if (error.isEmpty())
            error = problem;
        return {};
    }

    QString name;
    QString figureFolder;
    // The number of the last hidden answer so far; it gives the next button K + 1.
    int answers = 0;
    // The problem sections met so far, to know which one is first.
    int problems = 0;
};

} // namespace

RichTextPage richTextPage(const QString& html, const QString& name, const QString& figureFolder, const QString& styleSheet)
{
    RichTextPage page;
    Node root;
    // The name is used only to name the figures, and figureFolder is put in front of their paths
    // in the img sources.
    if (!readTree(html, root, page.error))
        return page;
    const Node* document = findChild(root, QStringLiteral("html"));
    const Node* head = document ? findChild(*document, QStringLiteral("head")) : nullptr;
    const Node* body = document ? findChild(*document, QStringLiteral("body")) : nullptr;
    const Node* title = head ? findChild(*head, QStringLiteral("title")) : nullptr;
    if (!body || !title) {
        page.error = QStringLiteral("a page needs <html> with a <title> in its <head> and a <body>");
        return page;
    }
    Converter converter(name, figureFolder);
    // The body starts with an empty role, no answer state (-1) and no sheet break.
    const QString content = converter.blocks(*body, {});
    if (!converter.error.isEmpty()) {
        page.error = converter.error;
        return page;
    }
    // Figures are handed back only when the whole page converted; after an error the page carries
    // nothing but the error.
    page.figures = converter.figures;
    // The title is escaped, while the style sheet and the converted content are inserted as they
    // are.
    page.html = QStringLiteral("<html><head><meta charset=\"utf-8\"/><title>%1</title>\n<style>\n%2</style></head>\n<body>\n%3</body></html>\n")
                    .arg(title->plainText().toHtmlEscaped(), styleSheet, content);
    return page;
}
