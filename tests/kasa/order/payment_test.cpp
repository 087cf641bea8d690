/*
 * Checks the cash payment logic as plain objects, with no window built. Typed keys build an amount
 * in grosze inside a PaymentKeypad. A touch passes through touch_keypad, which may change that
 * keypad and returns the effects the caller has to carry out, such as leaving, accepting or adding
 * a group. A GroupLedger separately tracks whether the current checkout stored an order that
 * leaving must take back. The tests run tables of cases, each starting from a fresh object.
 */
#include "kasa/order/payment.h"

#include <gtest/gtest.h>

using namespace order;

// Without a comma the digits are grosze, so 2, 5, 5, 0 gives 2550. A comma turns what was typed
// into whole złoty: 25 becomes 2500, the next digit 5 adds 50, and a following 1 adds 1, giving
// 2551.
TEST(PaymentKeypad, KeySequencesInGrosze)
{
    // This is a key value, not an element index: the comma sits at index 11, as the next test
    // shows.
    const int comma = 12;
    struct Case {
        const char* what;
        std::vector<int> keys;
        qint64 grosze;
        // A zero amount is shown with a comma, "0,00", while other amounts use a point.
        const char* shown;
    } cases[] = {
        {"digits read as grosze", {2, 5, 5, 0}, 2550, "25.50"},
        {"five two zero zero", {5, 2, 0, 0}, 5200, "52.00"},
        {"comma and one decimal", {2, 5, comma, 5}, 2550, "25.50"},
        {"a third decimal is ignored", {2, 5, comma, 5, 0, 7}, 2550, "25.50"},
        {"a second comma does nothing", {2, 5, comma, 5, comma, 1}, 2551, "25.51"},
        {"comma first", {comma, 5}, 50, "0.50"},
        {"nothing", {}, 0, "0,00"},
        {"zeros only", {0, 0}, 0, "0,00"},
        {"more than seven digits ignored", {9, 9, 9, 9, 9, 9, 9, 9, 9}, 9999999, "99999.99"},
    };
    for (auto& c : cases) {
        PaymentKeypad k;
        for (int key : c.keys)
            k.press(key);
        EXPECT_EQ(k.paid_amount, c.grosze) << c.what;
        EXPECT_EQ(k.display(), QString::fromUtf8(c.shown)) << c.what;
    }
}

TEST(PaymentKeypad, KeyValuesOfStackedElements)
{
    // The last two digits of an index choose the key, so 813 acts as 13 and gives 14. The value is
    // that number plus one, except that 10 is the digit 0.
    struct Case {
        int index, value;
    } cases[] = {{0, 1}, {8, 9}, {9, 10}, {10, 0}, {11, 12}, {12, 13}, {13, 14}, {110, 0}, {813, 14}, {409, 10}};
    for (auto& c : cases)
        EXPECT_EQ(keypad_key_value(c.index), c.value) << c.index;
}

TEST(Payment, DueAndChange)
{
    // The amount due is the receipt's total less its discount, in whole grosze:
    // the figure checked against the payment is the one the change is counted from.
    const struct {
        // Total and discount are in grosze, the banknote in whole złoty: 50 pays 5000, and 5000
        // less (3150 - 50) leaves 1900 change.
        qint64 total, discount;
        qint32 banknote;
        qint64 due, change;
    } cases[] = {
        {4820, 0, 50, 4820, 180},  // a banknote of 50 against 48.20 due: change 1.80
        {3150, 50, 50, 3100, 1900},
        {4500, 500, 40, 4000, 0},  // exactly the amount due is enough
    };
    for (const auto& c : cases) {
        PaymentKeypad k;
        const KeypadEffects e = touch_keypad(k, {keypad_code::banknote, 0, c.total, c.discount, c.banknote});
        // A refused payment ends the test here, since due and paid are compared for accepted
        // payments.
        ASSERT_TRUE(e.accepted) << c.total;
        EXPECT_EQ(e.due, c.due) << c.total;
        EXPECT_EQ(e.paid - e.due, c.change) << c.total;
    }
}

// Leaving takes a group back at most once per checkout, and DODAJ makes the stored group
// permanent. In k, D, k, C the count goes 1, 1, 2, 1.
TEST(Payment, LeavingThePaymentScreenGivesBackOnlyTheGroupThisCheckoutAdded)
{
    struct Case {
        const char* what;
        std::vector<char> steps;  // k: checkout storing an order, K: checkout storing none, C: leave, D: DODAJ
        int count;
    } cases[] = {
        {"checkout then C", {'k', 'C'}, 0},
        {"DODAJ, KASA with nothing new, C keeps the stored order", {'k', 'D', 'K', 'C'}, 1},
        {"two orders then C gives back the second", {'k', 'D', 'k', 'C'}, 1},
        {"C twice gives back one", {'k', 'C', 'C'}, 0},
        {"C after C and a new checkout", {'k', 'C', 'k', 'C'}, 0},
    };
    for (auto& c : cases) {
        GroupLedger g;
        for (char s : c.steps) {
            if (s == 'k') {
                // The caller raises the count itself before reporting the checkout; the ledger
                // just remembers that there is one to give back.
                ++g.count;
                g.checkout(true);
            } else if (s == 'K') {
                g.checkout(false);
            } else if (s == 'C') {
                g.leave_payment();
            } else if (s == 'D') {
                g.settle();
            }
        }
        EXPECT_EQ(g.count, c.count) << c.what;
    }
}

TEST(PaymentKeypad, TouchesAndCodes)
{
    using namespace order::keypad_code;
    struct Case {
        const char* what;
        std::vector<int> before;  // keys typed first
        // An element index, unlike the key values in before: index 12 is DODAJ, whereas key value
        // 12 is the comma.
        int index;
        int checkout_kind;
        qint32 banknote;
        bool leave, ask_abort, accepted, too_little, add_group, abort;
        // The amount left on the keypad afterwards, then the due and paid sums, which are compared
        // only in accepted rows.
        qint64 paid_after, due, paid;
    } cases[] = {
        {"C with nothing entered leaves", {}, 9, 0, 0, true, false, false, false, false, false, 0, 0, 0},
        {"C with an amount clears it and stays", {1, 2}, 9, 0, 0, false, false, false, false, false, false, 0, 0, 0},
        {"C in a deferred payment asks", {}, 9, 3, 0, false, true, false, false, false, false, 0, 0, 0},
        {"a stacked copy of C", {}, 309, 0, 0, true, false, false, false, false, false, 0, 0, 0},
        {"WPŁATA with exactly the amount due", {4, 8, 2, 0}, 13, 0, 0, false, false, true, false, false, false, 0, 4820, 4820},
        {"WPŁATA with too little", {4, 8}, 13, 0, 0, false, false, false, true, false, false, 0, 0, 0},
        {"banknote 50 against 48.20", {}, banknote, 0, 50, false, false, true, false, false, false, 0, 4820, 5000},
        {"exact amount from the terminal key", {7}, pay_exact_terminal, 0, 0, false, false, true, false, false, false, 0, 4820, 4820},
        {"DODAJ", {5}, 12, 0, 0, false, false, false, false, true, false, 0, 0, 0},
        {"leave from the hold key", {5}, leave_payment, 0, 0, true, false, false, false, false, false, 0, 0, 0},
        {"abort", {5}, abort_transaction, 3, 0, true, false, false, false, false, true, 0, 0, 0},
        {"a digit", {2, 5}, 4, 0, 0, false, false, false, false, false, false, 255, 0, 0},
    };
    for (auto& c : cases) {
        PaymentKeypad k;
        for (int key : c.before)
            k.press(key);
        // Each row owes 4820 with no discount, so typing 4, 8 means 48 grosze and is too little.
        KeypadTouch t{c.index, c.checkout_kind, 4820, 0, c.banknote};
        const KeypadEffects e = touch_keypad(k, t);
        EXPECT_EQ(e.leave, c.leave) << c.what;
        EXPECT_EQ(e.ask_abort, c.ask_abort) << c.what;
        EXPECT_EQ(e.accepted, c.accepted) << c.what;
        EXPECT_EQ(e.too_little, c.too_little) << c.what;
        EXPECT_EQ(e.add_group, c.add_group) << c.what;
        EXPECT_EQ(e.abort, c.abort) << c.what;
        // Accepted, refused and abandoned payments all leave the keypad at zero; the digit row
        // keeps its amount, 25 growing to 255.
        EXPECT_EQ(k.paid_amount, c.paid_after) << c.what;
        if (c.accepted) {
            EXPECT_EQ(e.due, c.due) << c.what;
            EXPECT_EQ(e.paid, c.paid) << c.what;
            // The journal gets the sum handed over, not the sum due: 5000 for the banknote against
            // 4820.
            EXPECT_EQ(e.journal_paid, c.paid) << c.what;
            EXPECT_EQ(e.paid - e.due, c.paid - c.due) << c.what;
        }
    }
}
