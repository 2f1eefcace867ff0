/*
 * Wraps libpq so that other code passes SQL with separate values and gets back a result or a
 * thrown Fout. The values become the parallel arrays libpq wants, the connection counts the round
 * trip and sends them, and uitkomst turns the answer into a Resultaat or into a Dutch error text
 * chosen by SQLSTATE. A Resultaat shares ownership of the libpq result, so copies are cheap and
 * stay readable after the connection closes. A connection must be opened before a statement runs,
 * and it has to outlive a Transactie made on it.
 */
#include "storage/pgverbinding.h"

#include "data/fout.h"

#include <QDate>
#include <climits>
#include <libpq-fe.h>
#include <vector>

namespace Pg {

namespace {

constexpr Oid kBytea = 17; // pg_type's oid of bytea, fixed in every server

// Null becomes an empty text, since libpq gives null for an error field the server did not send.
// Trimming takes off the newline that libpq's own messages end with.
QString tekstVan(const char* c)
{
    return QString::fromUtf8(c ? c : "").trimmed();
}

// What the server's SQLSTATE means for the person at the desk; the server's own words follow it.
QString betekenis(const QByteArray& code)
{
    static const QList<QPair<const char*, const char*>> kCodes = {
        {"23505", "Een waarde die uniek moet zijn, komt twee keer voor"},
        {"23502", "Een verplichte waarde ontbreekt"},
        {"22001", "Een tekst is te lang voor zijn kolom"},
        {"22003", "Een getal is te groot voor zijn kolom"},
        {"22P02", "Een waarde past niet bij het soort van zijn kolom"},
        {"22007", "Een datum is niet geldig"},
        {"22008", "Een datum is niet geldig"},
        {"22021", "Een tekst bevat tekens die de database niet kan bewaren"},
        {"42P07", "Die tabel bestaat al op de server"},
        {"42501", "Je hebt op de server niet het recht om dit te doen"},
        {"40001", "Een andere balie wijzigde dezelfde gegevens tegelijk; probeer het opnieuw"},
        {"40P01", "Een andere balie wijzigde dezelfde gegevens tegelijk; probeer het opnieuw"},
        {"53100", "De schijf van de server is vol"},
        {"57014", "De opdracht werd afgebroken"},
    };
    for (const auto& [c, tekst] : kCodes)
        if (code == c)
            return QString::fromUtf8(tekst);
    // These are whole classes: 08 is a connection exception, and 57P01, for example, a server
    // being shut down. 57014, a cancelled statement, does not start with 57P and was found in the
    // table.
    if (code.startsWith("08") || code.startsWith("57P"))
        return QStringLiteral("De verbinding met de server is verbroken");
    return QStringLiteral("De server weigert de opdracht");
}

// Must run before the result is cleared, as the fields read here point into it. A null `res` means
// libpq has no result at all, so the connection's own message is what is left to tell.
QString melding(pg_result* res, pg_conn* conn)
{
    if (!res)
        return QStringLiteral("De verbinding met de server is verbroken: %1")
            .arg(tekstVan(PQerrorMessage(conn)));
    const QByteArray code = PQresultErrorField(res, PG_DIAG_SQLSTATE);
    // Both texts go in with one arg call, which does not search what it has just inserted: a %1 or
    // %2 in the server's message stays as it is.
    QString m = QStringLiteral("%1 (de server zegt: %2")
                    .arg(betekenis(code), tekstVan(PQresultErrorField(res, PG_DIAG_MESSAGE_PRIMARY)));
    if (const char* detail = PQresultErrorField(res, PG_DIAG_MESSAGE_DETAIL))
        m += QStringLiteral(" %1").arg(tekstVan(detail));
    // An error that libpq raises itself carries no SQLSTATE; its words are then in the
    // connection's message.
    if (code.isEmpty())
        m += QStringLiteral(" %1").arg(tekstVan(PQerrorMessage(conn)));
    return m + QStringLiteral(").");
}

// The arrays libpq takes side by side: index 0 in each describes $1, index 1 describes $2. The
// pointers in `waarden` borrow from the list of Waarde they were made from, so that list must stay
// alive and unchanged until the statement has run.
struct Parameters {
    std::vector<Oid> typen;
    std::vector<const char*> waarden;
    std::vector<int> lengtes, vormen;
};

Parameters parameters(const QList<Waarde>& waarden)
{
    Parameters p;
    for (const Waarde& w : waarden) {
        const bool bytes = w.soort == Waarde::Bytes;
        // A text parameter ends at its first NUL: such a text would arrive cut short, so it may not leave.
        if (w.soort == Waarde::Tekst && w.data.contains('\0'))
            throw Fout(FoutTypeConflict,
                       QStringLiteral("Een tekst bevat een nulteken, dat de server niet kan bewaren."));
        // Type 0 lets the server infer the type from where the parameter stands, so the text 12
        // can fill an integer column. bytea is named outright, as its value goes in binary form.
        p.typen.push_back(bytes ? kBytea : 0);
        // A null pointer is SQL NULL; an empty value is an empty text or an empty picture.
        p.waarden.push_back(w.soort == Waarde::Null ? nullptr : w.data.constData());
        // libpq uses the length for a binary value; a text it reads up to the terminating NUL.
        p.lengtes.push_back(int(w.data.size()));
        p.vormen.push_back(bytes ? 1 : 0);
    }
    return p;
}

} // namespace

int Resultaat::rijen() const
{
    return m_res ? PQntuples(m_res.get()) : 0;
}

int Resultaat::kolommen() const
{
    return m_res ? PQnfields(m_res.get()) : 0;
}

bool Resultaat::isNull(int rij, int kolom) const
{
    return PQgetisnull(m_res.get(), rij, kolom) == 1;
}

// SQL NULL comes out as an empty text here; isNull tells the two apart.
QString Resultaat::tekst(int rij, int kolom) const
{
    return QString::fromUtf8(PQgetvalue(m_res.get(), rij, kolom), PQgetlength(m_res.get(), rij, kolom));
}

// Parses the text form, so "42" gives 42. A NULL, or a text that is no whole number such as "1.5",
// gives 0 without an error.
qint64 Resultaat::getal(int rij, int kolom) const
{
    return QByteArray(PQgetvalue(m_res.get(), rij, kolom)).toLongLong();
}

QByteArray Resultaat::utf8(int rij, int kolom) const
{
    return QByteArray(PQgetvalue(m_res.get(), rij, kolom), PQgetlength(m_res.get(), rij, kolom));
}

// Decodes the server's text form of bytea: the six characters \x4142 give the two bytes AB. libpq
// allocates the decoded buffer, so it is copied and then given back with PQfreemem.
QByteArray Resultaat::bytes(int rij, int kolom) const
{
    size_t lengte = 0;
    unsigned char* b =
        PQunescapeBytea(reinterpret_cast<const unsigned char*>(PQgetvalue(m_res.get(), rij, kolom)), &lengte);
    if (!b)
        throw Fout(FoutDatabase, QStringLiteral("Het geheugen is vol."));
    QByteArray uit(reinterpret_cast<const char*>(b), qsizetype(lengte));
    PQfreemem(b);
    return uit;
}

Resultaat::Soort Resultaat::soort(int kolom) const
{
    // pg_type's oids of the built-in types, fixed in every server.
    switch (PQftype(m_res.get(), kolom)) {
    case 20: // int8
    case 21: // int2
    case 23: // int4
        return Soort::Geheel;
    case 700: // float4
    case 701: // float8
        return Soort::Reeel;
    case kBytea:
        return Soort::Bytes;
    // Dates, booleans and NUMERIC end up here too, although waarde gives a QDate or a bool for the
    // first two.
    default:
        return Soort::Tekst;
    }
}

QVariant Resultaat::waarde(int rij, int kolom) const
{
    // pg_type's oids of the built-in types, fixed in every server.
    enum : Oid {
        kBool = 16,
        kInt8 = 20,
        kInt2 = 21,
        kInt4 = 23,
        kFloat4 = 700,
        kFloat8 = 701,
        kDatum = 1082
    };
    if (isNull(rij, kolom))
        return QVariant();
    const char* tekst = PQgetvalue(m_res.get(), rij, kolom);
    switch (PQftype(m_res.get(), kolom)) {
    case kInt2:
    case kInt4:
    case kInt8: {
        const qint64 g = getal(rij, kolom);
        // 2147483647 still gives an int, 2147483648 a qlonglong: the type depends on the value,
        // not on the column's width.
        return g >= INT_MIN && g <= INT_MAX ? QVariant(int(g)) : QVariant(qlonglong(g));
    }
    case kFloat4:
    case kFloat8:
        return QByteArray(tekst).toDouble();
    case kBool:
        return tekst[0] == 't';
    case kDatum:
        // Under another DateStyle a date may come as 05/03/2024, which parses to an invalid QDate,
        // so the session must be set to ISO before dates are read.
        return QDate::fromString(QString::fromLatin1(tekst), Qt::ISODate);
    case kBytea: {
        size_t lengte = 0;
        unsigned char* bytes = PQunescapeBytea(reinterpret_cast<const unsigned char*>(tekst), &lengte);
        const QByteArray uit(reinterpret_cast<const char*>(bytes), qsizetype(lengte));
        PQfreemem(bytes);
        return uit;
    }
    default:
        return this->tekst(rij, kolom);
    }
}

const char* Resultaat::ruw(int rij, int kolom) const
{
    return PQgetvalue(m_res.get(), rij, kolom);
}

int Resultaat::lengte(int rij, int kolom) const
{
    return PQgetlength(m_res.get(), rij, kolom);
}

unsigned Resultaat::type(int kolom) const
{
    return PQftype(m_res.get(), kolom);
}

unsigned Resultaat::bronTabel(int kolom) const
{
    return PQftable(m_res.get(), kolom);
}

int Resultaat::bronKolom(int kolom) const
{
    return PQftablecol(m_res.get(), kolom);
}

QString Resultaat::kolomNaam(int kolom) const
{
    return QString::fromUtf8(PQfname(m_res.get(), kolom));
}

Verbinding::~Verbinding()
{
    close();
}

void Verbinding::close()
{
    PQfinish(m_conn);
    m_conn = nullptr;
}

bool Verbinding::open(const QString& connectiestring, const QString& wachtwoord)
{
    // The old connection goes first, so after a failed open isOpen is false. What belonged to the
    // old session, such as prepared statements and LISTEN, is gone with it.
    close();
    m_fout.clear();
    m_wachtwoordNodig = false;
    const QByteArray tekst = connectiestring.toUtf8();
    if (connectiestring.trimmed().isEmpty()) {
        m_fout = QStringLiteral("De connectiestring is leeg: geef minstens de server (host), de database "
                                "(dbname) en de gebruiker (user).");
        return false;
    }
    // Read first, so that a typing error is named as one instead of as a server that cannot be found.
    char* leesfout = nullptr;
    if (PQconninfoOption* opties = PQconninfoParse(tekst.constData(), &leesfout))
        PQconninfoFree(opties);
    else {
        m_fout = QStringLiteral("De connectiestring kan niet gelezen worden: %1").arg(tekstVan(leesfout));
        PQfreemem(leesfout);
        return false;
    }
    // The string's own keywords first; UTF-8 always, as every text of the program is. A typed password
    // comes after the string, so that it counts; an empty one leaves libpq to look in ~/.pgpass.
    QByteArray geheim = wachtwoord.toUtf8();
    const char* sleutels[] = {"dbname", "client_encoding", "fallback_application_name", "password", nullptr};
    const char* waarden[] = {tekst.constData(), "UTF8", "lendix", geheim.isEmpty() ? nullptr : geheim.constData(),
                             nullptr};
    // The 1 makes libpq unpack the text under dbname as a whole connection string. Later keywords
    // override earlier ones and a null value is skipped, so the order of the arrays matters.
    m_conn = PQconnectdbParams(sleutels, waarden, 1);
    geheim.fill('\0');
    if (PQstatus(m_conn) != CONNECTION_OK) {
        // Copied before close(), because the message belongs to the connection.
        const QString reden = tekstVan(PQerrorMessage(m_conn));
        // True when the server asked for a password and libpq had none; a wrong password lands in
        // the other branch.
        if (PQconnectionNeedsPassword(m_conn)) {
            m_wachtwoordNodig = true;
            m_fout =
                QStringLiteral("De server vraagt een wachtwoord. Lendix vraagt het bij het starten; lendix-tool "
                               "neemt het uit het bestand ~/.pgpass van de gebruiker of uit PGPASSWORD (Lendix "
                               "bewaart geen wachtwoorden): %1")
                    .arg(reden);
        } else {
            m_fout =
                QStringLiteral("Er is geen verbinding met de PostgreSQL-server: %1\nKijk de server (host), "
                               "de database (dbname) en de gebruiker (user) in de connectiestring na, "
                               "en of de server draait.")
                    .arg(reden);
        }
        close();
        return false;
    }
    // The server's notices (NOTICE, WARNING) would otherwise go to stderr, in between what we print.
    PQsetNoticeProcessor(
        m_conn, [](void*, const char*) {}, nullptr);
    return true;
}

// Takes over `res`: a failure clears it once the message has been read, a success leaves that to
// the last copy of the Resultaat. An empty statement throws too, since its status is neither of
// the two accepted.
Resultaat Verbinding::uitkomst(pg_result* res)
{
    const ExecStatusType status = res ? PQresultStatus(res) : PGRES_FATAL_ERROR;
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        const QString m = melding(res, m_conn);
        PQclear(res);
        throw Fout(FoutDatabase, m);
    }
    Resultaat r;
    r.m_res = std::shared_ptr<pg_result>(res, PQclear);
    return r;
}

Resultaat Verbinding::voerUit(const QString& sql, const QList<Waarde>& waarden)
{
    if (!m_conn)
        throw Fout(FoutGeenVerbinding, QStringLiteral("De verbinding met de server is niet geopend."));
    const Parameters p = parameters(waarden);
    // Counted before sending, so a refused statement counts as well.
    ++m_rondreizen;
    return uitkomst(PQexecParams(m_conn, sql.toUtf8().constData(), int(waarden.size()), p.typen.data(),
                                 p.waarden.data(), p.lengtes.data(), p.vormen.data(), 0));
}

// The server infers the parameter types while preparing, which is why voerUitVoorbereid sends
// none. A name lasts as long as the session and cannot be prepared twice in it, so the caller
// keeps track of the names it has used.
void Verbinding::bereidVoor(const QByteArray& naam, const QString& sql)
{
    if (!m_conn)
        throw Fout(FoutGeenVerbinding, QStringLiteral("De verbinding met de server is niet geopend."));
    ++m_rondreizen;
    uitkomst(PQprepare(m_conn, naam.constData(), sql.toUtf8().constData(), 0, nullptr));
}

Resultaat Verbinding::voerUitVoorbereid(const QByteArray& naam, const QList<Waarde>& waarden)
{
    if (!m_conn)
        throw Fout(FoutGeenVerbinding, QStringLiteral("De verbinding met de server is niet geopend."));
    const Parameters p = parameters(waarden);
    ++m_rondreizen;
    return uitkomst(PQexecPrepared(m_conn, naam.constData(), int(waarden.size()), p.waarden.data(),
                                   p.lengtes.data(), p.vormen.data(), 0));
}

void Verbinding::luister(const QString& kanaal)
{
    // The channel is an identifier, not a value: ours are fixed words, quoted as the server quotes one.
    char* naam = m_conn ? PQescapeIdentifier(m_conn, kanaal.toUtf8().constData(), size_t(kanaal.toUtf8().size()))
                        : nullptr;
    if (!naam)
        throw Fout(FoutGeenVerbinding, QStringLiteral("De verbinding met de server is niet geopend."));
    // Quoting keeps capitals, so the name must match the one the server notifies on exactly:
    // "Lendix" and "lendix" are two channels.
    const QString sql = QStringLiteral("LISTEN ") + QString::fromUtf8(naam);
    PQfreemem(naam);
    voerUit(sql);
}

// The count only grows, so a caller compares it with an earlier one to see whether something
// changed. The server holds notifications back while this session is inside a transaction and
// delivers them after its end.
quint64 Verbinding::meldingen()
{
    // An idle connection is told of a commit as soon as it happens; a round trip makes sure that what
    // was sent before it has arrived.
    voerUit(QStringLiteral("SELECT 1"));
    if (PQconsumeInput(m_conn) == 0)
        throw Fout(FoutGeenVerbinding, melding(nullptr, m_conn));
    while (PGnotify* n = PQnotifies(m_conn)) {
        ++m_meldingen;
        PQfreemem(n);
    }
    return m_meldingen;
}

// When BEGIN is refused the constructor throws, and the destructor of an object that was never
// finished does not run, so no ROLLBACK follows.
Transactie::Transactie(Verbinding& v, Soort soort) : m_v(v)
{
    m_v.voerUit(soort == Soort::Lezen ? QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY")
                                      : QStringLiteral("BEGIN"));
}

// An exception leaving a destructor would end the program, so a failed ROLLBACK is swallowed here.
Transactie::~Transactie()
{
    if (!m_klaar && m_v.isOpen()) {
        try {
            m_v.voerUit(QStringLiteral("ROLLBACK"));
        } catch (const Fout&) {
            // A connection that broke has rolled back on the server already.
        }
    }
}

void Transactie::commit()
{
    // A transaction that failed on the server answers COMMIT with ROLLBACK, without an error.
    const Resultaat r = m_v.voerUit(QStringLiteral("COMMIT"));
    // Set before the answer is judged: after a ROLLBACK answer the transaction is over too, and
    // the destructor must not send another. When COMMIT itself throws, this line is not reached
    // and the destructor still tries to roll back.
    m_klaar = true;
    if (QByteArray(PQcmdStatus(r.m_res.get())) != "COMMIT")
        throw Fout(FoutTransactie,
                   QStringLiteral("De server heeft de transactie teruggedraaid; er werd niets bewaard."));
}

} // namespace Pg
