// The scale's reply frames decoded, the weighing keypad's keys and the figures of
// the weighing window, on values held in memory.
#include "kasa/fiscal/scale_keypad.h"
#include "kasa/fiscal/scale_link.h"

#include <QByteArray>
#include <QStringList>

#include <gtest/gtest.h>

using namespace fiscal;

namespace {

// reading, gross, net, tare, tare set, negative
std::string fields_text(const ScaleFields& f)
{
    // Putting the six fields in one string lets a single EXPECT_EQ compare them and print both
    // sides in full.
    return QStringLiteral("%1 %2 %3 %4 %5 %6")
        .arg(f.reading)
        .arg(f.weight)
        .arg(f.weight_previous)
        .arg(f.tare)
        .arg(f.tare_set)
        .arg(f.negative)
        .toStdString();
}

}  // namespace

TEST(ScaleFrames, DecodedIntoWeightTareAndFlags)
{
    // The gross is the net plus the tare, in grams: 1250 + 350 = 1600, or -1250 + 350 = -900 with
    // the sign flag. A weight field that cannot be read counts as -1, hence 349 on a tare of 350.
    // After a bad status the reading is false and gross and tare are 0, while the net still holds
    // the decoded weight.
    const struct {
        const char* name;
        // The status bytes build on @ (0x40): bit 1 of the first, as in B, is the tare flag, and
        // bit 2 of the second, as in D, is the sign. The low bits set in A and C change nothing
        // here, while P and H make the status invalid.
        QByteArray reply;
        ScaleFields expected;
    } cases[] = {
        {"1.250 kg on a 0.350 kg tare", "@@\r001.250\r400.350\rU000.00\rT0000.00\r\n", {true, 1600, 1250, 350, 0, 0}},
        {"the tare flag", "B@\r001.250\r400.350\rU000.00\rT0000.00\r\n", {true, 1600, 1250, 350, 1, 0}},
        {"a negative weight", "@D\r001.250\r400.350\rU000.00\rT0000.00\r\n", {true, -900, -1250, 350, 0, 1}},
        {"bits the frame does not use", "A\x43\r000.250\r400.000\r\n", {true, 250, 250, 0, 0, 0}},
        // A scale without a tare field has no tare: the weight is the mass.
        {"no tare field", "@@\r000.250\r\n", {true, 250, 250, 0, 0, 0}},
        {"a tare field without its mark", "@@\r000.250\rX00.350\r\n", {true, 250, 250, 0, 0, 0}},
        {"a tare field without its point", "@@\r000.250\r4003500\r\n", {true, 250, 250, 0, 0, 0}},
        {"a weight without its point", "@@\r0012500\r400.350\r\n", {true, 349, -1, 350, 0, 0}},
        {"a weight without its CR", "@@\r001.250X400.350\r\n", {true, 349, -1, 350, 0, 0}},
        {"a character that is not a digit counts 0", "@@\r0x1.2 0\r400.000\r\n", {true, 1200, 1200, 0, 0, 0}},
        {"an invalid first status byte", "P@\r001.250\r400.350\r\n", {false, 0, 1250, 0, 0, 0}},
        {"an invalid second status byte", "@H\r001.250\r400.350\r\n", {false, 0, 1250, 0, 0, 0}},
        {"no CR after the status", "@@X001.250\r400.350\r\n", {false, 0, 1250, 0, 0, 0}},
        {"nothing came", "", {false, 0, -1, 0, 0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fields_text(reading_of(decode_scale_frame(c.reply))), fields_text(c.expected)) << c.name;
    // The simulated scale: 60 g net on a 350 g tare.
    EXPECT_EQ(fields_text(simulated_reading()), fields_text({true, 410, 60, 350, 1, 0}));
}

TEST(ScaleKeypad, KeysChangeTheMassAndSayWhatFollows)
{
    // The enumerator c hides no loop variable only because the loop below calls its case tc; keep
    // the two names apart.
    enum : int { c = 9, zero = 10, t = 11, dodaj = 12, kasa = 13 };
    const struct {
        const char* name;
        ScaleFields start;
        // The last two digits of an index choose the key and the hundreds a copy of it: 105 types
        // a 6 just as 5 does, 109 is C and 813 is KASA.
        std::vector<int> keys;  // element indexes; digit d is key d - 1
        int gross, net;
        // The initialisers below must name the effects in the order ScaleKeyEffects declares them.
        ScaleKeyEffects last;  // what the last key does
    } cases[] = {
        {"C, then five digits: the fifth is ignored", {true, 410, 60, 0, 0, 0}, {c, 0, 1, 2, 3, 4}, 1234, 1234, {}},
        {"a digit after a reading goes after the mass", {true, 25, 25, 0, 0, 0}, {zero}, 250, 250, {}},
        {"a copy above the lowest hides", {}, {105}, 6, 6, {.hide_element = true}},
        {"C with a mass clears it, the window stays", {true, 300, 300, 0, 0, 0}, {c}, 0, 0, {}},
        {"C without a mass closes the window", {}, {c}, 0, 0, {.close_window = true}},
        {"C of a copy above the lowest hides it and clears the mass", {false, 0, 0, 100, 1, 0}, {2, 109}, 0, -100,
         {.hide_element = true}},
        {"a typed mass less the tare", {false, 0, 0, 100, 1, 0}, {2, 4, zero}, 350, 250, {}},
        {"DODAJ with a mass", {true, 250, 250, 0, 0, 0}, {dodaj}, 250, 250, {.close_window = true, .add_product = true}},
        {"DODAJ without a mass", {}, {dodaj}, 0, 0, {}},
        {"KASA with a mass", {true, 250, 250, 0, 0, 0}, {kasa}, 250, 250,
         {.close_window = true, .add_product = true, .checkout = true}},
        {"KASA without a mass", {}, {813}, 0, 0, {.hide_element = true, .too_little = true}},
        {"T asks for the tare", {true, 400, 400, 0, 0, 0}, {t}, 400, 400, {.ask_tare = true}},
    };
    const auto effects = [](const ScaleKeyEffects& e) {
        return QStringLiteral("hide %1 close %2 add %3 checkout %4 little %5 tare %6")
            .arg(e.hide_element).arg(e.close_window).arg(e.add_product).arg(e.checkout).arg(e.too_little)
            .arg(e.ask_tare).toStdString();
    };
    for (const auto& tc : cases) {
        ScaleFields f = tc.start;
        ScaleKeyEffects e;
        // The fields carry the mass from key to key, while e is overwritten each time, so the last
        // key's effects are what remains. For example 2, 4, zero types 350, and less the tare of
        // 100 the net is 250.
        for (int k : tc.keys)
            e = touch_scale_key(f, k);
        EXPECT_EQ(f.weight, tc.gross) << tc.name;
        EXPECT_EQ(f.weight_previous, tc.net) << tc.name;
        EXPECT_EQ(effects(e), effects(tc.last)) << tc.name;
    }
}

TEST(ScaleKeypad, TareTakesTheMassShownAndTheFiguresFollow)
{
    ScaleFields f{true, 400, 400, 0, 0, 0};
    take_tare(f);
    // The mass shown moves into the tare and the gross starts again at 0, so the net is 0 - 400 =
    // -400 until something is put in.
    EXPECT_EQ(fields_text(f), fields_text({true, 0, -400, 400, 1, 0}));
    // The net is never shown below 0, and the price is net x price per kilogram.
    ScaleFigures s = scale_figures(f, 3900);
    // scale_figures also changes the fields it is given: the net of -400 has become 0 in f itself,
    // not just in the texts.
    EXPECT_EQ(f.weight_previous, 0);
    EXPECT_EQ(s.price, QStringLiteral("0.00"));
    for (int k : {5, 4, 10})  // 650 g on the 400 g tare
        touch_scale_key(f, k);
    s = scale_figures(f, 3900);
    EXPECT_EQ(QStringList({s.total, s.net, s.tare, s.price}), QStringList({"650", "250", "400", "9.75"}));
    // The value is hundredths per kilogram times grams, 3900 x 250 = 975000, so 100000 of it make
    // one whole unit and the text reads 9.75.
    EXPECT_EQ(s.price_value, 975000);
    // A tare of nothing sets none.
    ScaleFields empty{true, 0, 0, 0, 0, 0};
    take_tare(empty);
    EXPECT_EQ(empty.tare_set, 0);
}
