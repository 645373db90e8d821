// make-library-pages SOURCE_DIR PROGRAM_DIR: checks the answers of every page
// source below SOURCE_DIR (content/library) and renders the sources into
// PROGRAM_DIR/123_files, each page twice: as HTML for a browser beside
// library.css, and as rich text for the program's text view, with its
// figures drawn as pictures. The start page SOURCE_DIR/123.htm, where there
// is one, goes to PROGRAM_DIR the same two ways. Nothing is written when a
// source is broken or an answer differs from its calc. Run by the build,
// which prints how many answers were computed.

#include "answer_check.h"
#include "library_address.h"
#include "page_renderer.h"
#include "page_source.h"
#include "rich_text.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QSet>
#include <QSvgRenderer>
#include <QTextStream>

namespace {

// Written under a temporary name and renamed, so a failed run leaves no half page.
QString writeFile(const QString& path, const QByteArray& content)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit())
        return path + QStringLiteral(": ") + file.errorString();
    return {};
}

// A file to write, relative to the program folder.
struct Output {
    QString path;
    QByteArray content;
};

// Drawn at twice its size, so that it stays sharp when the page is zoomed or printed.
QByteArray drawnFigure(const RichFigure& figure)
{
    QSvgRenderer drawing(figure.svg);
    QImage image(figure.size * 2, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    drawing.render(&painter);
    painter.end();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

// A page for the browser, and its rich text with the figures beside it; a
// page of the program folder itself finds its figures in 123_files.
QString addPage(QList<Output>& outputs, const QString& folder, const QString& fileName, const QString& html,
                const QString& textViewStyle)
{
    const bool inPagesFolder = !folder.isEmpty();
    const RichTextPage rich = richTextPage(html, fileName.chopped(4), inPagesFolder ? QString() : QStringLiteral("123_files/"),
                                           textViewStyle);
    if (!rich.error.isEmpty())
        return fileName + QStringLiteral(": ") + rich.error;
    outputs.append({folder + fileName, html.toUtf8()});
    outputs.append({folder + richTextFileName(fileName), rich.html.toUtf8()});
    for (const RichFigure& figure : rich.figures)
        outputs.append({QStringLiteral("123_files/") + figure.fileName, drawnFigure(figure)});
    return {};
}

// All pages, or the problems that keep them from being written.
QStringList renderAll(const QList<SourceFile>& sources, const QString& textViewStyle, QList<Output>& outputs)
{
    QStringList problems;
    QSet<QString> names;
    for (const SourceFile& source : sources) {
        if (!source.read.error.isEmpty()) {
            problems.append(source.read.error);
            continue;
        }
        for (const RenderedPage& page : renderPages(source.read.page)) {
            if (names.contains(page.fileName))
                problems.append(QStringLiteral("%1: a second source gives the page %2").arg(source.path, page.fileName));
            names.insert(page.fileName);
            const QString problem = addPage(outputs, QStringLiteral("123_files/"), page.fileName, page.html, textViewStyle);
            if (!problem.isEmpty())
                problems.append(source.path + QStringLiteral(": ") + problem);
        }
    }
    return problems;
}

QByteArray readAll(const QString& path, QTextStream& errors)
{
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        return file.readAll();
    errors << path << ": " << file.errorString() << Qt::endl;
    return {};
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen"); // draws the figures in builds without a display
    QGuiApplication application(argc, argv);
    QTextStream errors(stderr);
    const QStringList arguments = application.arguments();
    if (arguments.size() != 3) {
        errors << "usage: make-library-pages SOURCE_DIR PROGRAM_DIR" << Qt::endl;
        return 2;
    }
    const QString sourceFolder = arguments[1];
    const QDir programFolder(arguments[2]);

    const QByteArray styleSheet = readAll(sourceFolder + QStringLiteral("/library.css"), errors);
    const QByteArray textViewStyle = readAll(sourceFolder + QStringLiteral("/text_view.css"), errors);
    if (styleSheet.isEmpty() || textViewStyle.isEmpty())
        return 1;
    const QList<SourceFile> sources = readLibrarySources(sourceFolder);
    if (sources.isEmpty()) {
        errors << sourceFolder << ": no page sources (*.json) in stories/, puzzles/, exams/ or olympiad/" << Qt::endl;
        return 1;
    }
    QList<Output> outputs{{QStringLiteral("123_files/library.css"), styleSheet}};
    const AnswerReport answers = checkLibraryAnswers(sources);
    QStringList problems = renderAll(sources, QString::fromUtf8(textViewStyle), outputs) + answers.problems;
    const QString startPage = sourceFolder + QStringLiteral("/123.htm");
    if (QFile::exists(startPage)) {
        const QString problem = addPage(outputs, QString(), QStringLiteral("123.htm"), QString::fromUtf8(readAll(startPage, errors)),
                                        QString::fromUtf8(textViewStyle));
        if (!problem.isEmpty())
            problems.append(problem);
    }
    if (!problems.isEmpty()) {
        for (const QString& problem : problems)
            errors << sourceFolder << '/' << problem << Qt::endl;
        errors << "No library page was written: " << problems.size() << " problem(s) to fix." << Qt::endl;
        return 1;
    }

    if (!programFolder.mkpath(QStringLiteral("123_files"))) {
        errors << programFolder.path() << ": cannot create the folder 123_files" << Qt::endl;
        return 1;
    }
    QString problem;
    for (qsizetype i = 0; i < outputs.size() && problem.isEmpty(); ++i)
        problem = writeFile(programFolder.filePath(outputs[i].path), outputs[i].content);
    if (!problem.isEmpty()) {
        errors << problem << Qt::endl;
        return 1;
    }
    QTextStream output(stdout);
    for (const QString& line : coverageLines(answers.coverage))
        output << line << Qt::endl;
    return 0;
}
