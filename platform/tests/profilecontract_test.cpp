// One table of profile rules, run against the file store and the in-memory
// store alike, so the fake used by the other layers cannot drift.

#include "platform/profile.h"
#include "platform/testing/memoryprofilestore.h"
#include "testsupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>
#include <sys/stat.h>

using platform::ProfileEntry;
using platform::WriteResult;

namespace {

// Runs the contract on real files in a temporary folder of its own. The typed tests are compiled
// once for this class and once for MemoryEnv, so a member that a test uses must exist in both with
// a matching signature.
class FileEnv {
public:
    // QTemporaryDir creates its folder for the owner alone. Without search permission for others,
    // the unprivileged user of writeAsUser could not even reach the file, and the write would fail
    // for another reason than the one tested.
    FileEnv() { ::chmod(QFile::encodeName(m_dir.path()).constData(), 0755); }
    platform::ProfileStore& store() { return m_store; }
    QString path(const QString& name) const { return m_dir.filePath(name); }
    void plant(const QString& name, const QByteArray& bytes) { testsupport::writeBytes(path(name), bytes); }
    std::optional<QByteArray> bytes(const QString& name) const
    {
        // A missing file gives nullopt, an empty one an empty array, so a test can tell the two
        // apart.
        if (!QFile::exists(path(name)))
            return std::nullopt;
        return testsupport::readBytes(path(name));
    }
    // A file in a folder the user may not write to.
    QString plantReadOnly(const QByteArray& bytes)
    {
        QDir(m_dir.path()).mkdir(QStringLiteral("ro"));
        const QString name = QStringLiteral("ro/ZEB_LOHA.INI");
        // The file is written before its folder loses write permission; a run without root rights
        // could not create it afterwards.
        plant(name, bytes);
        ::chmod(QFile::encodeName(path(name)).constData(), 0644);
        ::chmod(QFile::encodeName(m_dir.filePath(QStringLiteral("ro"))).constData(), 0555);
        return name;
    }
    WriteResult writeAsUser(const QString& name, const QString& section, const QString& key, const QString& value)
    {
        // The guard lives until the result has been built, so the whole write runs under the other
        // identity, and the caller is back to its own when it reads the file again.
        testsupport::AsUnprivilegedUser user;
        return m_store.writeString(path(name), section, key, value);
    }

private:
    QTemporaryDir m_dir;
    platform::FileProfileStore m_store;
};

// The same interface as FileEnv over the store held in memory. Each fixture has its own store, so
// the fixed folder in path() cannot make two tests share a file.
class MemoryEnv {
public:
    platform::ProfileStore& store() { return m_store; }
    QString path(const QString& name) const { return QStringLiteral("/programm/") + name; }
    void plant(const QString& name, const QByteArray& bytes) { m_store.setFileBytes(path(name), bytes); }
    std::optional<QByteArray> bytes(const QString& name) const
    {
        if (!m_store.hasFile(path(name)))
            return std::nullopt;
        return m_store.fileBytes(path(name));
    }
    QString plantReadOnly(const QByteArray& bytes)
    {
        const QString name = QStringLiteral("ro/ZEB_LOHA.INI");
        plant(name, bytes);
        // This mark takes the place of the folder permissions that FileEnv sets.
        m_store.setReadOnly(path(name));
        return name;
    }
    WriteResult writeAsUser(const QString& name, const QString& section, const QString& key, const QString& value)
    {
        // No change of user is needed here: the refusal has to come from the read-only mark alone.
        return m_store.writeString(path(name), section, key, value);
    }

private:
    platform::testing::MemoryProfileStore m_store;
};

// googletest builds a new fixture, and with it a new env, for each test, but the rows of one table
// share it. Tests whose rows need separate files therefore give each row its own file name. Since
// the base class depends on Env, the tests must reach the member as this->env.
template <typename Env> class ProfileContract : public ::testing::Test {
protected:
    Env env;
};

using Stores = ::testing::Types<FileEnv, MemoryEnv>;
class StoreNames {
public:
    template <typename T> static std::string GetName(int)
    {
        // Names the test instances by store instead of by index. Whatever is not FileEnv is called
        // MemoryStore, so a third environment needs a branch of its own.
        return std::is_same_v<T, FileEnv> ? "FileStore" : "MemoryStore";
    }
};
TYPED_TEST_SUITE(ProfileContract, Stores, StoreNames);

// Each odd line has its row in the read test: equal keys, blanks around names and values, quotes
// closed and left open, a line without '=', a comment that looks like a key, and a second [user]
// whose key must stay hidden. Changing a line here changes what those rows prove.
const QByteArray kFixture = QStringLiteral("; Kommentar=nein\n"
                                           "[User]\n"
                                           "Name = Hans Müller \n"
                                           "Dup=eins\n"
                                           "DUP=zwei\n"
                                           "Leer=\n"
                                           "Quoted=\"  mit Blanks  \"\n"
                                           "Single='x'\n"
                                           "Halb=\"offen\n"
                                           "OhneGleich\n"
                                           ";Kommentiert=ja\n"
                                           "  Eingerueckt  =  wert  \n"
                                           "Gleich=a=b\n"
                                           "[GRENZEN]\n"
                                           "MaxKeys=7000\n"
                                           "[user]\n"
                                           "Spaet=nein\n"
                                           "[Lang]\n"
                                           "Text=abcdef\n"
                                           "Emoji=ab\U0001F600cd\n")
                                .toUtf8();

// bufferSize counts one place for a terminator, so a size of N lets N-1 characters through, and
// both 0 and 1 let none through.
struct ReadRow {
    const char* name;
    QString section;
    QString key;
    QString defaultValue;
    int bufferSize;
    QString expected;
};

TYPED_TEST(ProfileContract, ReadsByTheProfileRules)
{
    this->env.plant("a.ini", kFixture);
    const QString d = QStringLiteral("D");
    // The size counts whole characters, not UTF-16 units. For ab😀cd, size 4 gives three
    // characters, ab😀, although these fill four units; size 3 gives ab. For Hans Müller, size 10
    // gives the nine characters Hans Müll. The default D differs from every stored value, so a row
    // that expects it proves that nothing was found.
    const ReadRow rows[] = {
        {"section and key match regardless of case", "uSeR", "NAME", d, 200, QStringLiteral("Hans Müller")},
        {"first of two equal keys wins", "User", "dup", d, 200, "eins"},
        {"blanks around names and values are trimmed", "User", " Eingerueckt ", d, 200, "wert"},
        {"empty value gives the empty text, not the default", "User", "Leer", d, 200, ""},
        {"double quotes are stripped, inner blanks kept", "User", "Quoted", d, 200, "  mit Blanks  "},
        {"single quotes are stripped", "User", "Single", d, 200, "x"},
        {"an unbalanced quote stays", "User", "Halb", d, 200, "\"offen"},
        {"value runs from the first '='", "User", "Gleich", d, 200, "a=b"},
        {"a line without '=' is no key", "User", "OhneGleich", d, 200, d},
        {"a comment line is no key", "User", "Kommentiert", d, 200, d},
        {"a missing key gives the default", "User", "Fehlt", d, 200, d},
        {"a missing section gives the default", "Nirgends", "Name", d, 200, d},
        {"a key of a later duplicate section is not seen", "user", "Spaet", d, 200, d},
        {"an empty key name gives the default", "User", "", d, 200, d},
        {"an empty section name gives the default", "", "Name", d, 200, d},
        {"other sections are found", "grenzen", "maxkeys", d, 200, "7000"},
        {"buffer size 0 gives the empty text", "Lang", "Text", d, 0, ""},
        {"buffer size 1 gives the empty text", "Lang", "Text", d, 1, ""},
        {"buffer size N gives N-1 characters", "Lang", "Text", d, 4, "abc"},
        {"buffer exactly large enough", "Lang", "Text", d, 7, "abcdef"},
        {"an umlaut counts as one character", "User", "Name", d, 10, QStringLiteral("Hans Müll")},
        {"a character outside the BMP is kept whole", "Lang", "Emoji", d, 4, QStringLiteral("ab\U0001F600")},
        {"a character outside the BMP is never halved", "Lang", "Emoji", d, 3, "ab"},
        {"the default is truncated like a value", "Lang", "Fehlt", "Vorgabe", 4, "Vor"},
    };
    for (const ReadRow& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(this->env.store().getString(this->env.path("a.ini"), row.section, row.key, row.defaultValue,
                                              row.bufferSize),
                  row.expected);
    }
}

TYPED_TEST(ProfileContract, DecodesEveryFileForm)
{
    struct Row {
        const char* name;
        QByteArray bytes;
        QString expected;
    };
    const Row rows[] = {
        {"UTF-8", "[User]\nName=J\xC3\xA4ger \xE2\x82\xAC\n", QStringLiteral("Jäger €")},
        {"Windows-1252 with umlaut and euro sign", "[User]\r\nName=J\xE4ger \x80\r\n", QStringLiteral("Jäger €")},
        {"byte order mark before the first section", "\xEF\xBB\xBF[User]\nName=x\n", "x"},
        {"UTF-8 beside one line of stray bytes", "[User]\nOrt=K\xF6ln\nName=J\xC3\xBCrgen\n", QStringLiteral("Jürgen")},
        {"a line ending in a lone CR", "[User]\nName=v\r", "v"},
        {"CR-only line ends", "[User]\rOrt=x\rName=v\rSpeed=3\r", "v"},
        {"missing file", QByteArray(), "D"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The row's name becomes the file name, with underscores for blanks, so names must be
        // unique and free of slashes.
        const QString name = QString::fromLatin1(row.name).replace(u' ', u'_') + ".ini";
        // A null array, as opposed to an empty one, means that no file is created and the default
        // must come back.
        if (!row.bytes.isNull())
            this->env.plant(name, row.bytes);
        EXPECT_EQ(this->env.store().getString(this->env.path(name), "User", "Name", "D", 200), row.expected);
    }
}

// before without a value means that the file does not exist yet; after is compared byte for byte,
// line ends included.
struct WriteRow {
    const char* name;
    std::optional<QByteArray> before;
    std::vector<ProfileEntry> entries;
    QByteArray after;
};

TYPED_TEST(ProfileContract, WritesChangeOnlyWhatTheyMust)
{
    // An added key goes behind the last line of its section that is not blank, so Speed lands
    // before the empty line that precedes [Grenzen]. A new section is set off by an empty line
    // unless it opens the file. In the last row every break character becomes one blank: \n gives
    // one and \r\n gives two. In the row with several keys, C joins the [User] section that A
    // created, although B came between them.
    const WriteRow rows[] = {
        {"replaces one value and keeps comments, blank lines and unknown keys",
         QByteArray("; Einstellungen\n[User]\nName=Alt\nUnbekannt=1\n\n[Grenzen]\nMaxKeys=7000\n"),
         {{"User", "Name", "Neu"}},
         "; Einstellungen\n[User]\nName=Neu\nUnbekannt=1\n\n[Grenzen]\nMaxKeys=7000\n"},
        {"keeps the key's spelling and its spacing",
         QByteArray("[user]\nNAME = Alt\n"),
         {{"User", "name", "Neu"}},
         "[user]\nNAME = Neu\n"},
        {"replaces only the first of two equal keys",
         QByteArray("[User]\nName=A\nname=B\n"),
         {{"User", "Name", "X"}},
         "[User]\nName=X\nname=B\n"},
        {"appends a missing key after the section's last line",
         QByteArray("[User]\nName=A\n\n[Grenzen]\nMaxKeys=1\n"),
         {{"User", "Speed", "3"}},
         "[User]\nName=A\nSpeed=3\n\n[Grenzen]\nMaxKeys=1\n"},
        {"appends a missing section at the end",
         QByteArray("[User]\nName=A\n"),
         {{"Grenzen", "MaxKeys", "5"}},
         "[User]\nName=A\n\n[Grenzen]\nMaxKeys=5\n"},
        {"creates a missing file", std::nullopt, {{"User", "Name", "A"}}, "[User]\nName=A\n"},
        {"a file of lines before any header gets its section after them",
         QByteArray("; nur Kommentar\nk=frei"),
         {{"User", "Name", "A"}, {"User", "Speed", "3"}},
         "; nur Kommentar\nk=frei\n\n[User]\nName=A\nSpeed=3\n"},
        {"keeps CRLF line ends, also for added lines",
         QByteArray("[User]\r\nName=A\r\n"),
         {{"User", "Name", "B"}, {"User", "Speed", "3"}},
         "[User]\r\nName=B\r\nSpeed=3\r\n"},
        {"ends an unterminated last line before appending",
         QByteArray("[User]\nName=A"),
         {{"User", "Speed", "3"}},
         "[User]\nName=A\nSpeed=3\n"},
        {"a stray-byte line leaves the UTF-8 of the others intact",
         QByteArray("[User]\nName=J\xC3\xBCrgen\nOrt=K\xF6ln\n"),
         {{"User", "Speed", "3"}},
         QStringLiteral("[User]\nName=Jürgen\nOrt=Köln\nSpeed=3\n").toUtf8()},
        {"keeps CR-only line ends",
         QByteArray("[User]\rName=A\r"),
         {{"User", "Name", "B"}, {"User", "Speed", "3"}},
         "[User]\rName=B\rSpeed=3\r"},
        {"rewrites a Windows-1252 file as UTF-8",
         QByteArray("[User]\nName=J\xE4ger\n"),
         {{"User", "Ort", QStringLiteral("Köln")}},
         QStringLiteral("[User]\nName=Jäger\nOrt=Köln\n").toUtf8()},
        {"writes several keys in one go, in their order",
         std::nullopt,
         {{"User", "A", "1"}, {"Grenzen", "B", "2"}, {"User", "C", "3"}},
         "[User]\nA=1\nC=3\n\n[Grenzen]\nB=2\n"},
        {"an empty value is written as key=", std::nullopt, {{"User", "Name", ""}}, "[User]\nName=\n"},
        {"a value with edge blanks is quoted", std::nullopt, {{"User", "Name", "  x "}}, "[User]\nName=\"  x \"\n"},
        {"a line break in a value cannot forge a section",
         std::nullopt,
         {{"User", "Name", "a\n[Grenzen]\r\nMaxKeys=0"}},
         "[User]\nName=a [Grenzen]  MaxKeys=0\n"},
    };
    int n = 0;
    for (const WriteRow& row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh name for each row, so a row without a before text really starts from a missing
        // file and not from the result of the row above.
        const QString name = QStringLiteral("w%1.ini").arg(++n);
        if (row.before)
            this->env.plant(name, *row.before);
        const WriteResult r = this->env.store().writeStrings(this->env.path(name), row.entries);
        EXPECT_TRUE(r.ok) << r.error.toStdString();
        // The substitute text matches no expected content, so a file that was never written fails
        // with a readable message.
        EXPECT_EQ(this->env.bytes(name).value_or("<missing>"), row.after);
    }
}

TYPED_TEST(ProfileContract, WrittenValuesReadBackAsGiven)
{
    // Reading strips one pair of quotes and trims the blanks at the edges. A value that has quotes
    // of its own, or blanks at an edge, survives only if the file holds a further pair around it.
    const QString values[] = {
        QStringLiteral("Hans Müller"),
        "",
        "  x ",
        "\"in Anführungszeichen\"",
        "'x'",
        "a=b",
        "; kein Kommentar",
        QStringLiteral("ab\U0001F600cd"),
        "[keine Sektion]",
    };
    // All values go to the same key of one file, so each write replaces the value before it. The
    // default D would show up if a write lost the key.
    const QString path = this->env.path("rt.ini");
    for (const QString& value : values) {
        SCOPED_TRACE(value.toStdString());
        ASSERT_TRUE(this->env.store().writeString(path, "User", "Name", value).ok);
        EXPECT_EQ(this->env.store().getString(path, "User", "Name", "D", 256), value);
    }
    // One section is left after all the writes: no value such as [keine Sektion] was taken for a
    // header, and no write added a second [User].
    EXPECT_EQ(this->env.store().sections(path), QStringList{"User"});
}

TYPED_TEST(ProfileContract, RefusesNamesThatWouldBreakTheFile)
{
    struct Row {
        const char* name;
        QString section;
        QString key;
    };
    // Each name would read back as something else: a=b as the key a, ;x as a comment, a]b as a
    // section that ends early. A key of one blank counts as empty because names are trimmed.
    const Row rows[] = {
        {"empty section", "", "Name"}, {"bracket in section", "a]b", "Name"}, {"line break in section", "a\nb", "Name"},
        {"empty key", "User", " "},    {"'=' in key", "User", "a=b"},         {"comment key", "User", ";x"},
    };
    const QByteArray before = "[User]\nName=A\n";
    // Planted once for all rows. That works only because each write has to be refused and leave
    // the bytes as they were.
    this->env.plant("n.ini", before);
    const QString path = this->env.path("n.ini");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const WriteResult r = this->env.store().writeString(path, row.section, row.key, "x");
        EXPECT_FALSE(r.ok);
        // Only the beginning of the message with the path is fixed; the reason after the colon may
        // differ from row to row.
        EXPECT_TRUE(r.error.startsWith(QStringLiteral("Die Datei „%1“ konnte nicht geschrieben werden: ").arg(path)))
            << r.error.toStdString();
        EXPECT_EQ(this->env.bytes("n.ini"), before);
    }
}

TYPED_TEST(ProfileContract, ListsSectionsInFileOrder)
{
    struct Row {
        const char* name;
        std::optional<QByteArray> bytes;
        QStringList expected;
    };
    // Three headers with two different names give two entries, in the order and spelling of their
    // first appearance. In the row about blanks, a bracketed text behind a semicolon or an equals
    // sign does not count as a header.
    const Row rows[] = {
        {"groups in file order",
         QStringLiteral("[Kräftigung]\nName=K\n\n[Entspannung]\nAnzahl=0\n").toUtf8(),
         {QStringLiteral("Kräftigung"), "Entspannung"}},
        {"duplicates folded case-blind, first spelling kept",
         QStringLiteral("[Kräftigung]\n[Entspannung]\n[KRÄFTIGUNG]\n").toUtf8(),
         {QStringLiteral("Kräftigung"), "Entspannung"}},
        {"blanks around a header are trimmed", QByteArray("  [ Eins ]  \n;[Kommentar]\nx=[Wert]\n"), {"Eins"}},
        {"a header without a name is no section", QByteArray("[]\n[ ]\n[Zwei]\n"), {"Zwei"}},
        {"missing file", std::nullopt, {}},
    };
    int n = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QString name = QStringLiteral("s%1.ini").arg(++n);
        if (row.bytes)
            this->env.plant(name, *row.bytes);
        EXPECT_EQ(this->env.store().sections(this->env.path(name)), row.expected);
    }
}

TYPED_TEST(ProfileContract, AWriteToAReadOnlyPlaceFailsAndKeepsTheFile)
{
    const QByteArray before = "[User]\nName=A\n";
    const QString name = this->env.plantReadOnly(before);
    const WriteResult r = this->env.writeAsUser(name, "User", "Name", "B");
    EXPECT_FALSE(r.ok);
    // The whole text is compared, so both stores must give the same reason in the same words.
    EXPECT_EQ(
        r.error,
        QStringLiteral("Die Datei „%1“ konnte nicht geschrieben werden: Zugriff verweigert").arg(this->env.path(name)));
    EXPECT_EQ(this->env.bytes(name), before);
    // Asks the store as well as the file: if the refused value had stayed in what the store keeps
    // in memory, this would give B while the bytes on disk were still right.
    EXPECT_EQ(this->env.store().getString(this->env.path(name), "User", "Name", "D", 200), "A");
}

} // namespace
