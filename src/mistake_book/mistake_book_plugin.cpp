/*
 * Exposes the mistake-book window as a Qt plugin whose one method forwards to the window's
 * factory.
 */
#include "mistake_book_plugin.h"

#include <QObject>

class MistakeBook final : public QObject, public MistakeBookPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID MistakeBookPlugin_iid)
    Q_INTERFACES(MistakeBookPlugin)

public:
    QWidget* createMistakeBookWindow(QWidget* parent, MistakeBookAccess access, const QStringList& tabCaptions) override
    {
        // The leading :: picks the free function; the member's own name would recurse.
        return ::createMistakeBookWindow(parent, std::move(access), tabCaptions);
    }
};

#include "mistake_book_plugin.moc"
