// The real Qt file dialog (the widget one, offscreen) with every filter the
// program hands it: each group lists exactly the files its patterns match,
// whatever the case of their names, and a click on a listed file enables
// the dialog's button.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <set>
#include <string>
#include <vector>

#include "platform/FileDialog.h"
#include "platform/FileFilters.h"
#include "platform/qt/QtFileDialog.h"
#include "support/ModalWatch.h"
#include "support/WhenShown.h"

namespace tlrx {
namespace {

struct Group {
    QString description;
    QStringList extensions;  // lower case, without the dot; empty: every file
};

// The groups of a "Description|*.a;*.b|..." filter, read as the system it
// was written for reads them: "*.*" is every file, and names match
// without regard to case.
std::vector<Group> Groups(const char* filter) {
    const QStringList parts = QString::fromLatin1(filter).split(QChar('|'));
    std::vector<Group> groups;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        Group g{parts[i], {}};
        for (const QString& pattern : parts[i + 1].split(QChar(';')))
            if (pattern != QStringLiteral("*.*")) g.extensions << pattern.mid(2).toLower();
        groups.push_back(g);
    }
    return groups;
}

bool Matches(const Group& g, const QString& name) {
    if (g.extensions.isEmpty()) return true;
    const qsizetype dot = name.lastIndexOf(QChar('.'));
    return dot >= 0 && g.extensions.contains(name.mid(dot + 1).toLower());
}

std::set<QString> Listed(const QFileDialog& dialog) {
    const auto* view = dialog.findChild<QAbstractItemView*>(QStringLiteral("listView"));
    std::set<QString> names;
    if (view == nullptr) return names;
    const QModelIndex root = view->rootIndex();
    for (int row = 0; row < view->model()->rowCount(root); ++row)
        names.insert(view->model()->index(row, 0, root).data().toString());
    return names;
}

// The dialog fills its list from a thread of its own and refilters after
// the event loop has run: wait until the list is as expected, or give up.
std::set<QString> ListedWhenSettled(const QFileDialog& dialog, const std::set<QString>& expected) {
    QElapsedTimer waited;
    waited.start();
    std::set<QString> names = Listed(dialog);
    while (names != expected && waited.elapsed() < 2000) {
        QTest::qWait(20);
        names = Listed(dialog);
    }
    return names;
}

std::string Joined(const std::set<QString>& names) {
    QStringList list(names.begin(), names.end());
    return list.join(QStringLiteral(", ")).toStdString();
}

TEST(QtFileDialog, EachGroupOfEveryFilterListsExactlyItsFilesAndAClickedFileCanBeOpened) {
    test::ModalWatch watch;
    // Every filter the program passes, and a group of all files.
    std::vector<const char*> filters(kFileDialogFilters.begin(), kFileDialogFilters.end());
    filters.push_back("Text Files (*.txt)|*.txt|All (*.*)|*.*");

    // One file per extension of any filter, one upper-case name, one name
    // without an extension.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QStringList files{QStringLiteral("NW.PRN"), QStringLiteral("readme")};
    for (const char* filter : filters)
        for (const Group& g : Groups(filter))
            for (const QString& ext : g.extensions)
                if (!files.contains("map." + ext)) files << "map." + ext;
    for (const QString& name : files) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    QtFileDialog real;
    for (const char* filter : filters) {
        const std::vector<Group> groups = Groups(filter);
        const auto expectedOf = [&](size_t group) {
            std::set<QString> expected;
            for (const QString& name : files)
                if (Matches(groups[group], name)) expected.insert(name);
            return expected;
        };
        QStringList shownGroups;
        int firstShown = -1;
        std::set<QString> firstListed;
        std::vector<std::set<QString>> listed(groups.size());
        std::vector<bool> openEnabled(groups.size(), false);
        test::WhenShown<QFileDialog>([&](QFileDialog& dialog) {
            auto* combo = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            auto* view = dialog.findChild<QAbstractItemView*>(QStringLiteral("listView"));
            auto* buttons = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
            if (combo && view && buttons) {
                for (int i = 0; i < combo->count(); ++i) shownGroups << combo->itemText(i);
                firstShown = combo->currentIndex();
                // The last group, asked for, first; then each group from the
                // first on, chosen with the keys as a user chooses it.
                const size_t last = groups.size() - 1;
                firstListed = ListedWhenSettled(dialog, expectedOf(last));
                for (size_t i = 0; i < groups.size() && static_cast<int>(i) < combo->count(); ++i) {
                    QTest::keyClick(combo, i == 0 ? Qt::Key_Home : Qt::Key_Down);
                    listed[i] = ListedWhenSettled(dialog, expectedOf(i));
                    if (listed[i].empty()) continue;
                    const QModelIndex first = view->model()->index(0, 0, view->rootIndex());
                    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(first).center());
                    QApplication::processEvents();
                    openEnabled[i] = buttons->button(QDialogButtonBox::Open)->isEnabled();
                }
            }
            dialog.reject();
        });
        FileDialogRequest request;
        request.kind = FileDialogKind::Open;
        request.title = "Open Digital Map File";
        request.filter = filter;
        request.filterIndex = static_cast<int16_t>(groups.size());
        request.flags = kFileDialogFileMustExist;
        request.initDir = folder.path().toStdString();
        EXPECT_EQ(real.Show(request).error, kFileDialogCancel);

        QStringList descriptions;
        for (const Group& g : groups) descriptions << g.description;
        EXPECT_EQ(shownGroups, descriptions) << filter;
        EXPECT_EQ(firstShown, static_cast<int>(groups.size()) - 1) << filter;
        EXPECT_EQ(Joined(firstListed), Joined(expectedOf(groups.size() - 1))) << filter;
        for (size_t i = 0; i < groups.size(); ++i) {
            SCOPED_TRACE(groups[i].description.toStdString());
            EXPECT_EQ(Joined(listed[i]), Joined(expectedOf(i)));
            EXPECT_TRUE(openEnabled[i]);
        }
    }
}

}  // namespace
}  // namespace tlrx
