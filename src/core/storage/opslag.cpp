/*
 * Turns the typed records of a member or an item into ordered lists of column name and value, from
 * which a store writes a row. The list for a new member starts with the one for the particulars
 * and adds what is set on joining. An optional field that is not given makes no entry at all,
 * which is not the same as an entry with an empty value.
 */
#include "storage/opslag.h"

namespace {

// A date that is not valid is stored empty.
QVariant datumOfLeeg(const QDate& d)
{
    return d.isValid() ? QVariant(d) : QVariant();
}

} // namespace

Kolomwaarden kolomwaarden(const LidGegevens& lid)
{
    Kolomwaarden k{
        {QStringLiteral("Lidnummer"), lid.lidnummer},
        {QStringLiteral("Naam"), lid.naam},
        {QStringLiteral("Voornaam"), lid.voornaam},
        {QStringLiteral("Geboren"), lid.geboren},
    };
    // A photo that is given but empty still makes an entry. Adres is the sixth entry with a photo
    // and the fifth without, so positions are not fixed.
    if (lid.foto)
        k.emplace_back(QStringLiteral("Foto"), *lid.foto);
    k.emplace_back(QStringLiteral("Adres"), lid.adres);
    k.emplace_back(QStringLiteral("Postcode"), lid.postcode);
    k.emplace_back(QStringLiteral("Woonplaats"), lid.woonplaats);
    k.emplace_back(QStringLiteral("Telefoon"), lid.telefoon);
    k.emplace_back(QStringLiteral("EMail"), lid.email);
    k.emplace_back(QStringLiteral("InvoerDatum"), datumOfLeeg(lid.invoerDatum));
    return k;
}

Kolomwaarden kolomwaarden(const NieuwLid& lid)
{
    Kolomwaarden k = kolomwaarden(lid.gegevens);
    k.emplace_back(QStringLiteral("Status"), lid.status);
    k.emplace_back(QStringLiteral("Geslacht"), lid.geslacht);
    k.emplace_back(QStringLiteral("Lidgeld"), lid.lidgeld);
    if (lid.betaald2)
        k.emplace_back(QStringLiteral("Betaald2"), true);
    // Written as given: a date that is not valid is refused, as the file's column refuses it.
    k.emplace_back(QStringLiteral("DatumVerlopen"), QVariant(lid.datumVerlopen));
    return k;
}

Kolomwaarden kolomwaarden(const ItemGegevens& item)
{
    Kolomwaarden k{
        {QStringLiteral("Nummer"), item.nummer},     {QStringLiteral("Titel"), item.titel},
        {QStringLiteral("Aard"), item.aard},         {QStringLiteral("Auteur"), item.auteur},
        {QStringLiteral("Uitgever"), item.uitgever}, {QStringLiteral("Genre"), item.genre},
        {QStringLiteral("Prijs"), item.prijs},       {QStringLiteral("ISBN"), item.isbn},
        {QStringLiteral("Taal"), item.taal},         {QStringLiteral("Doelgroep"), item.doelgroep},
    };
    // The length varies here too: Jaargang comes twelfth when Uitgever2 is given, eleventh when it
    // is not.
    if (item.uitgever2)
        k.emplace_back(QStringLiteral("Uitgever2"), *item.uitgever2);
    k.emplace_back(QStringLiteral("Jaargang"), item.jaargang);
    k.emplace_back(QStringLiteral("Aantal"), item.aantal);
    k.emplace_back(QStringLiteral("InvoerDatum"), datumOfLeeg(item.invoerDatum));
    return k;
}
