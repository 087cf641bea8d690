// What the customer accounts window shows besides the account record, and its
// entry state: the part of the till's state that the window's logic keeps.
#pragma once
#include "common/ui/letter_keys.h"

#include <QString>
#include <QStringList>
#include <array>

namespace backoffice {

// The fields typed into, each the data field one before its element.
namespace entry_field {
inline constexpr int number = 1;
inline constexpr int nip = 2;
inline constexpr int firm = 3;
inline constexpr int person = 4;
inline constexpr int address = 5;
inline constexpr int email = 6;
}  // namespace entry_field

// What the window shows besides the account record, and the entry state.
struct AccountForm {
    // 1 while the fields of an open account are edited.
    qint32 account_edit_mode = 0;
    // The field typed into (entry_field::number ..); 0 none.
    qint32 entry_field = 0;
    // The digits typed for a search by customer number.
    QString entry_text;
    // The character the physical keyboard hands in (index 99).
    QString typed_key_text;
    // The window-size toggle (0 or 2) and the size hint (0 or 1).
    qint32 size_toggle = 0;
    qint32 size_hint = 1;
    // The layout of the on-screen keys 10..51; their Enter is the next-field key.
    ui::LetterLayout layout = ui::LetterLayout::capitals;
    // Elements 2..7: their captions and which one is highlighted (0 none).
    std::array<QString, 6> field_caption{};
    int highlighted = 0;
    // The error marks beside NIP, firm, person and address (fpolex 6..9).
    std::array<bool, 4> marker{};
    // The address field's name among the marks (fpolex 4) once the fields are
    // drawn from a record.
    QString address_name;
    // The search box (element 90).
    bool search_box = false;
    // The office list: 0 settlements, 1 invoices; what it lists.
    qint32 office_list_kind = 0;
    QStringList office_list;
    // The row of the list chosen by the window (-1 none).
    int office_choice = -1;
};

}  // namespace backoffice
