/*
 * Maps the addresses the viewers write (the folder path, then a page path) to files of the program
 * folder and back. It also builds the small message pages shown instead of a page that cannot be
 * opened. resolve first tests the cleaned path against the folder as text, then tests the file's
 * canonical path with holds. So both ".." steps and links that point outward are refused.
 */
#include "library_address.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString withSlash(const QString& folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

// In the colours of the library's pages; the text view gives it their type.
QString messagePage(const QString& heading, const QString& message)
{
    return QStringLiteral("<html><head><title>%1</title></head><body style=\"color: #3a322b; background-color: #fffdf8\">"
                          "<h1 align=\"center\" style=\"color: #a4482a; font-size: x-large\">%1</h1>"
                          "<p style=\"line-height: 160%\">%2</p></body></html>\n")
        .arg(heading.toHtmlEscaped(), message);
}

const QString gameSuffix = QStringLiteral(".swf");
const QString gameEditionSuffix = QStringLiteral(".html");

} // namespace

LibraryFolder::LibraryFolder(const QString& folder) : written(folder)
{
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    // When the folder does not exist, canonicalInside stays empty, and holds then answers false
    // for any file.
    if (!canonical.isEmpty())
        canonicalInside = withSlash(canonical);
}

bool LibraryFolder::holds(const QString& localFile) const
{
    // Empty for a file that does not exist, a dangling link included.
    const QString canonical = QFileInfo(localFile).canonicalFilePath();
    return !canonical.isEmpty() && !canonicalInside.isEmpty() && canonical.startsWith(canonicalInside);
}

LibraryPage LibraryFolder::resolve(const QString& address) const
{
    if (!address.startsWith(written))
        return {LibraryPage::Kind::Refused, {}};
    QString path = address.mid(written.size());
    // A game address becomes its HTML edition: written "/opt/p" with "/opt/p/Sum.swf" gives path
    // "/Sum.html".
    const bool game = path.endsWith(gameSuffix);
    if (game)
        path = path.chopped(gameSuffix.size()) + gameEditionSuffix;
    // A title is used as it stands, so one holding ".." could climb out of the folder.
    const QString folder = QDir::cleanPath(written);
    const QString file = QDir::cleanPath(folder + QLatin1Char('/') + path);
    // Cleaning folds ".." first, so "/opt/p/../etc/x" becomes "/opt/etc/x" and fails here. The
    // trailing slash keeps a sibling such as "/opt/p2" out.
    if (!file.startsWith(withSlash(folder)))
        return {LibraryPage::Kind::Refused, {}};
    const QFileInfo info(file);
    // This is tested before holds, which is false for any file that does not exist and would
    // otherwise turn a missing page into a refusal.
    if (!info.exists())
        return {LibraryPage::Kind::Missing, file, game};
    // A link inside the folder may point anywhere.
    if (!holds(file))
        return {LibraryPage::Kind::Refused, {}, game};
    if (!info.isFile())
        return {LibraryPage::Kind::Missing, file, game};
    return {LibraryPage::Kind::File, file, game};
}

QString LibraryFolder::addressOf(const QUrl& page) const
{
    if (!page.isLocalFile())
        return page.toString();
    const QString file = QDir::cleanPath(page.toLocalFile());
    const QString folder = QDir::cleanPath(written);
    // The games stand in the program folder itself, beside the start page.
    if (file.endsWith(gameEditionSuffix) && QFileInfo(file).path() == folder)
        return written + u'/' + QFileInfo(file).fileName().chopped(gameEditionSuffix.size()) + gameSuffix;
    return file.startsWith(withSlash(folder)) ? written + file.mid(folder.size()) : file;
}

QString LibraryFolder::readingFileOf(const QString& localFile) const
{
    const QString richText = richTextFileName(localFile);
    // The rich text is used only when it exists and its canonical path lies inside the folder.
    return holds(richText) ? richText : localFile;
}

QString missingPageHtml(const QString& pageName)
{
    return messagePage(QStringLiteral("页面不存在"),
                       QStringLiteral("这里本来应该是「%1」，可是这一页还没有放进程序的文件夹里。"
                                      "请在左边换一个题目看看吧。")
                           .arg(pageName.toHtmlEscaped()));
}

QString refusedPageHtml(const QString& pageName)
{
    return messagePage(QStringLiteral("这一页不能打开"),
                       QStringLiteral("「%1」不在本程序的文件夹里，为了安全，没有打开它。")
                           .arg(pageName.toHtmlEscaped()));
}
