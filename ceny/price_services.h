// What the price table's window asks of the price tags, the grouping, the set
// composition, the row editor's typed value and fields, and the linked set prices. Each has a
// null object that does nothing until those parts are given to the window.
#pragma once
#include "common/io/service.h"

namespace ceny {

class PriceTags {
public:
    virtual ~PriceTags() = default;
    // Restarts the preview of the price tags.
    virtual void start() = 0;
    // The row of a control index was chosen.
    virtual void take_control(int control) = 0;
};
class NullPriceTags final : public PriceTags {
public:
    void start() override {}
    void take_control(int) override {}
};

class PriceGrouping {
public:
    virtual ~PriceGrouping() = default;
    // Switches grouping off without a message (saves and rebuilds the list).
    virtual void grouping_off() = 0;
};
class NullPriceGrouping final : public PriceGrouping {
public:
    void grouping_off() override {}
};

// The commands that change a set's composition; a row chosen while a component
// is picked applies a change or an insert.
namespace component_mode {
inline constexpr int change = 1;
inline constexpr int apply_change = 2;
inline constexpr int add = 3;
inline constexpr int insert = 4;
inline constexpr int remove = 5;
}  // namespace component_mode

class SetComposition {
public:
    virtual ~SetComposition() = default;
    // A component_mode with its argument: the component's place, or the row
    // clicked while a component is picked (apply_change or insert).
    virtual void component_command(int mode, int argument) = 0;
};
class NullSetComposition final : public SetComposition {
public:
    void component_command(int, int) override {}
};

class TypedValue {
public:
    virtual ~TypedValue() = default;
    // Enter in eta outside a new group's name: the typed value is stored.
    virtual void store_typed_value() = 0;
    virtual void eta_LostFocus() = 0;
};
class NullTypedValue final : public TypedValue {
public:
    void store_typed_value() override {}
    void eta_LostFocus() override {}
};

class LinkedPrices {
public:
    virtual ~LinkedPrices() = default;
    virtual void open() = 0;
};
class NullLinkedPrices final : public LinkedPrices {
public:
    void open() override {}
};

class EditorFields {
public:
    virtual ~EditorFields() = default;
    // A press on a field of the row editor (its index), or on its value label etb.
    virtual void eedit_MouseDown(int index, int button, int shift) = 0;
    virtual void etb_MouseDown(int button, int shift) = 0;
};
class NullEditorFields final : public EditorFields {
public:
    void eedit_MouseDown(int, int, int) override {}
    void etb_MouseDown(int, int) override {}
};

struct PriceWindowServices {
    io::ServiceSlot<PriceTags, NullPriceTags> price_tags;
    io::ServiceSlot<PriceGrouping, NullPriceGrouping> grouping;
    io::ServiceSlot<SetComposition, NullSetComposition> composition;
    io::ServiceSlot<TypedValue, NullTypedValue> typed_value;
    io::ServiceSlot<LinkedPrices, NullLinkedPrices> linked_prices;
    io::ServiceSlot<EditorFields, NullEditorFields> editor_fields;
};

}  // namespace ceny
