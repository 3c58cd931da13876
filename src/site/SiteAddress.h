#pragma once

#include <QString>

namespace k30::site {

// Where a site database lives: "sqlite:PATH" or
// "postgresql://user[:password]@host[:port]/name" ("postgres://" too).
struct SiteAddress {
    enum class Engine { SQLite, PostgreSQL };
    Engine engine = Engine::SQLite;
    QString path;      // SQLite
    QString user;      // PostgreSQL
    QString password;  // PostgreSQL; empty: the server's own rules (PGPASSWORD, .pgpass)
    QString host;
    int port = 5432;
    QString name;
};

struct AddressParse {
    bool ok = false;
    SiteAddress address;
    QString error;  // English
};

AddressParse ParseSiteAddress(const QString& text);

// The address with the password left out, for messages.
QString DisplayAddress(const SiteAddress& address);

// The user's data folder of the workbench (~/.local/share/k30workbench), the
// transfer archive in it, and the default database beside the archive.
QString UserDataFolder();
QString DefaultArchiveFolder();
QString DefaultSiteAddress();

// --db when given, else K30_DB, else the default.
QString ChooseSiteAddress(const QString& option);

}  // namespace k30::site
