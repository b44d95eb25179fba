/*
 * Holds the quiz statements in a compile-time table indexed by level, then by question, and hands
 * out one statement by one-based level and number. The shown table has four levels of five
 * statements. QuestionAt turns each position into a zero-based index through IndexOf, which throws
 * std::out_of_range for any position outside 1 to its count. A caller therefore gets either a
 * reference into the static table or an exception, never a read past it. The reference and the
 * string_view text it holds both point at static storage, so they stay valid for the whole run.
 */
#include "QuestionBank.h"

#include <array>
#include <cstddef>
#include <stdexcept>

namespace tassula {
namespace {

using Level = std::array<Question, QuestionsPerLevel>;

// The en dash of the last but one statement is escaped so that no editor
// can turn it into a hyphen unseen; the double blanks are intended.
constexpr std::array<Level, LevelCount> Bank{{
    // Level 1
    {{
        {"Ilvekset voivat olla syömättä kaksi päivää viikossa. Oikein vai väärin?", true},
        {"Ilves kuulee 6 kertaa ihmisestä paremmin. Oikein vai väärin?", true},
        {"Ilves saalistaa enemmän kuin tarvitsee syödäkseen. Oikein vai väärin?", false},
        {"On liioittelua, että Virossa olisi paikoin yksi ilves 8 - 160 metsästäjää kohti. Oikein vai väärin?",
         false},
        {"Ilveksen saalista syövät myös ketut, sudet, supikoirat ym. Oikein vai väärin?", true},
    }},
    // Level 2
    {{
        {"Talven alussa ilveksenpennut ovat kotikissasta 2 kertaa suurempia, silti eloonjääminen riippuu täysin emosta. Oikein vai väärin?",
         true},
        {"Talven lopussa ilveksenpentujen kynnet ovat vielä heikkoja ja maitohampaatkin ovat vielä vaihtumatta. Oikein vai väärin?",
         true},
        {"Kymmenestä ilveksenpennusta kasvaa Virossa suureksi vain 1-2. Oikein vai väärin?", true},
        {"Naarasilveksiä syntyy noin 2 kertaa enemmän kuin urosilveksiä. Oikein vai väärin?", true},
        {"Ilvekset elävät yksin siksi,  että heille riittäisi ruokaa, mutta eläintarhoissa ilvekset eivät ole nälissään ja ovat suuresti kiintyneet häkkikumppaniinsa. Oikein vai väärin?",
         true},
    }},
    // Level 3
    {{
        {"Aikaisemmin uskottiin, että ilvekset hyppäävät saaliinsa selkään puusta. Nyt tiedemiehet ovat selvittäneet, että se ei ole totta. Oikein vai väärin?",
         true},
        {"Jos ilves ei onnistu pyytämään saalistaan muutamalla hypyllä, niin ilves ei aja sitä enää takaa. Oikein vai väärin?",
         true},
        {"Ilves voi syödä jäätynyttä lihaa. Oikein vai väärin?", false},
        {"Ilves syö saaliinsa luineen kanssa, mutta suolet, karvat ja pään se jättää syömättä. Oikein vai väärin?",
         true},
        {"Eläintarhoissa ilvekset elävät 20-25 vuotiaiksi, mutta luonnossa tavallisesti noin 2 kertaa vähemmän. Oikein vai väärin?",
         true},
    }},
    // Level 4
    {{
        {"Ilveksellä on niin suuret käpälät, että neliösenttimetrille tulee painoa vain 40 grammaa. Oikein vai väärin?",
         true},
        {"Kesäkuun alussa Virossa on noin 900 ilvestä (pentujen kanssa), mutta seuraavan talven lopuksi heistä on elossa vain kolmannes osa. Oikein vai väärin?",
         true},
        {"Ihmiset hävittävät ilveksiä kolmella tavalla: kaatamalla metsiä, metsästämällä ilveksen saalista sekä sanan varsinaisessa merkityksessä kalliin turkin takia tai huvin vuoksi. Oikein vai väärin?",
         true},
        {"Jokaisella ilveksellä sekä metsässä että häkissä on tiettyjä lempipaikkoja,  -puita, -kiviä ja \u2013kantoja. Oikein vai väärin?",
         true},
        {"Naarasilvekset saavat sukukypsäksi 22 ja urosilvekset noin 30 kuukauden ikäisenä. Oikein vai väärin?",
         true},
    }},
}};

// Turns a one-based position into a zero-based index: 1 gives 0 and 4 gives 3. Both 0 and count +
// 1 throw out_of_range, with what as the message.
std::size_t IndexOf(int position, int count, const char* what) {
    if (position < 1 || position > count) {
        throw std::out_of_range(what);
    }
    return static_cast<std::size_t>(position - 1);
}

}  // namespace

// QuestionAt(2, 3) reads Bank[1][2]. Since C++17 sequences the left operand of a subscript first,
// the level is checked before the number, and a call with both out of range reports the level.
const Question& QuestionAt(int level, int number) {
    return Bank[IndexOf(level, LevelCount, "level out of range")]
               [IndexOf(number, QuestionsPerLevel, "question number out of range")];
}

}  // namespace tassula
