/*
 * Holds the quiz statements as a compile-time table of twenty rows, five numbers for each of
 * levels 1 to 4, stored level by level so that StatementText can reach a row by arithmetic instead
 * of a search. Each row pairs a statement's text with its level, number, Key flag and Characters
 * count, all written in as literals rather than computed from the text.
 */
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace tassula::testing {

// The statements as the quiz's content table gives them, kept apart from
// the program's own copy so that the two are checked against each other.
struct TableRow {
    // From 1 to 4; the rows of one level stand together, in rising order of Number.
    int Level;
    // From 1 to 5 within its level.
    int Number;
    bool Key;
    int Characters;
    std::string_view Text;
};

// The double braces initialise the array's inner C array; the row order is what StatementText's
// index formula relies on.
inline constexpr std::array<TableRow, 20> StatementTable{{
    {1, 1, true, 71, "Ilvekset voivat olla syömättä kaksi päivää viikossa. Oikein vai väärin?"},
    {1, 2, true, 60, "Ilves kuulee 6 kertaa ihmisestä paremmin. Oikein vai väärin?"},
    {1, 3, false, 69, "Ilves saalistaa enemmän kuin tarvitsee syödäkseen. Oikein vai väärin?"},
    {1, 4, false, 99,
     "On liioittelua, että Virossa olisi paikoin yksi ilves 8 - 160 metsästäjää kohti. Oikein vai väärin?"},
    {1, 5, true, 77, "Ilveksen saalista syövät myös ketut, sudet, supikoirat ym. Oikein vai väärin?"},
    {2, 1, true, 128,
     "Talven alussa ilveksenpennut ovat kotikissasta 2 kertaa suurempia, silti eloonjääminen riippuu täysin emosta. Oikein vai väärin?"},
    {2, 2, true, 120,
     "Talven lopussa ilveksenpentujen kynnet ovat vielä heikkoja ja maitohampaatkin ovat vielä vaihtumatta. Oikein vai väärin?"},
    {2, 3, true, 80, "Kymmenestä ilveksenpennusta kasvaa Virossa suureksi vain 1-2. Oikein vai väärin?"},
    {2, 4, true, 81, "Naarasilveksiä syntyy noin 2 kertaa enemmän kuin urosilveksiä. Oikein vai väärin?"},
    {2, 5, true, 175,
     "Ilvekset elävät yksin siksi,  että heille riittäisi ruokaa, mutta eläintarhoissa ilvekset eivät ole nälissään ja ovat suuresti kiintyneet häkkikumppaniinsa. Oikein vai väärin?"},
    {3, 1, true, 148,
     "Aikaisemmin uskottiin, että ilvekset hyppäävät saaliinsa selkään puusta. Nyt tiedemiehet ovat selvittäneet, että se ei ole totta. Oikein vai väärin?"},
    {3, 2, true, 115,
     "Jos ilves ei onnistu pyytämään saalistaan muutamalla hypyllä, niin ilves ei aja sitä enää takaa. Oikein vai väärin?"},
    {3, 3, false, 52, "Ilves voi syödä jäätynyttä lihaa. Oikein vai väärin?"},
    {3, 4, true, 103,
     "Ilves syö saaliinsa luineen kanssa, mutta suolet, karvat ja pään se jättää syömättä. Oikein vai väärin?"},
    {3, 5, true, 120,
     "Eläintarhoissa ilvekset elävät 20-25 vuotiaiksi, mutta luonnossa tavallisesti noin 2 kertaa vähemmän. Oikein vai väärin?"},
    {4, 1, true, 108,
     "Ilveksellä on niin suuret käpälät, että neliösenttimetrille tulee painoa vain 40 grammaa. Oikein vai väärin?"},
    {4, 2, true, 149,
     "Kesäkuun alussa Virossa on noin 900 ilvestä (pentujen kanssa), mutta seuraavan talven lopuksi heistä on elossa vain kolmannes osa. Oikein vai väärin?"},
    {4, 3, true, 193,
     "Ihmiset hävittävät ilveksiä kolmella tavalla: kaatamalla metsiä, metsästämällä ilveksen saalista sekä sanan varsinaisessa merkityksessä kalliin turkin takia tai huvin vuoksi. Oikein vai väärin?"},
    {4, 4, true, 123,
     "Jokaisella ilveksellä sekä metsässä että häkissä on tiettyjä lempipaikkoja,  -puita, -kiviä ja \u2013kantoja. Oikein vai väärin?"},
    {4, 5, true, 100,
     "Naarasilvekset saavat sukukypsäksi 22 ja urosilvekset noin 30 kuukauden ikäisenä. Oikein vai väärin?"},
}};

// The statement for a place, counted from level 1 number 1 as 0.
constexpr std::string_view StatementText(int level, int number) {
    // Level 2, number 3 gives (2 - 1) * 5 + 3 - 1 = 7, the eighth row, {2, 3, ...}. Nothing checks
    // the range, so level must lie in 1–4 and number in 1–5; level 1, number 6 would give row {2,
    // 1}.
    return StatementTable[static_cast<std::size_t>((level - 1) * 5 + number - 1)].Text;
}

}  // namespace tassula::testing
