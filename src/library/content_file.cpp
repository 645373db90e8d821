/*
 * Reads the leaf table by loading the SQLite reader module at run time and calling its exported
 * function, so the caller gets a ContentFile even when the module is absent. column() then finds a
 * read column by name.
 */
#include "content_file.h"

#include "plugin_path.h"

#include <QLibrary>

#include <algorithm>

const ContentFile::Column* ContentFile::column(const QString& name) const
{
    const auto found = std::find_if(columns.begin(), columns.end(), [&](const Column& c) { return c.name == name; });
    return found == columns.end() ? nullptr : &*found;
}

ContentFile readContentFile(const QString& path, const std::vector<ContentFile::Request>& requests)
{
    using Reading = void (*)(const QString&, const std::vector<ContentFile::Request>&, ContentFile&);
    ContentFile file;
    // SQLite comes with the module and goes with it, once the table is read.
    QLibrary reader(pluginPath(QStringLiteral("libtallowby_content_reader.so")));
    // resolve gives null when the module or its symbol cannot be loaded; the file is then
    // Unreadable, with the loader's error text.
    if (const auto read = reinterpret_cast<Reading>(reader.resolve("readContentFileWithSqlite"))) {
        read(path, requests, file);
        reader.unload();
    } else {
        file.state = ContentFile::State::Unreadable;
        file.detail = QStringLiteral("the program's reader of data.db is not installed: %1").arg(reader.errorString());
    }
    return file;
}
