// The layout of every save-state part, pinned: the fields that each part's
// function writes for a fixed machine, compared with a table kept in the test,
// so that a layout that moves without its part's version is caught.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "runtime/core/state.h"
#include "runtime/tools/state_dump.h"

namespace statelayout {

// One row per part: what the table in state_parts.cpp says, and what the part writes.
struct Row {
    const char* name;
    u32 version;
    const char* layout;
};

// A part's fields as text: a block by its size ("4"), a counted run by its
// element size ("[2]"), a field repeated k times in a row with "*k", and a
// repeated group of fields (one record per channel, say) as "(...)*k".
inline std::string layout_of(StatePartFn fn) {
    std::vector<StateField> fields;
    State s(false);
    s.list_fields(&fields);
    fn(s);
    std::vector<std::string> tokens;
    for (size_t i = 0; i < fields.size();) {
        size_t k = 1;
        while (i + k < fields.size() && fields[i + k] == fields[i])
            k++;
        std::string one = std::to_string(fields[i].size);
        tokens.push_back(fields[i].kind == StateField::counted ? "[" + one + "]" : one);
        if (k > 1) tokens.back() += "*" + std::to_string(k);
        i += k;
    }
    auto same = [&](size_t a, size_t b, size_t n) {
        for (size_t j = 0; j < n; j++)
            if (tokens[a + j] != tokens[b + j]) return false;
        return true;
    };
    std::string text;
    for (size_t i = 0; i < tokens.size();) {
        size_t best_period = 0, best_count = 1;
        for (size_t period = 2; period <= 16 && i + 2 * period <= tokens.size(); period++) {
            size_t count = 1;
            while (i + (count + 1) * period <= tokens.size() && same(i, i + count * period, period))
                count++;
            if (count > 1 && count * period > best_count * best_period)
                best_period = period, best_count = count;
        }
        if (!text.empty()) text += ' ';
        if (!best_period) {
            text += tokens[i++];
            continue;
        }
        text += '(';
        for (size_t j = 0; j < best_period; j++)
            text += (j ? " " : "") + tokens[i + j];
        text += ")*" + std::to_string(best_count);
        i += best_period * best_count;
    }
    return text;
}

// Every part of the table this program dumps with against the rows, in order.
inline void expect_layouts(const std::vector<Row>& rows) {
    const StateParts& parts = state_parts();
    ASSERT_EQ(rows.size(), parts.size());
    for (size_t i = 0; i < parts.size(); i++) {
        const StatePart& part = parts[i];
        const Row& row = rows[i];
        ASSERT_STREQ(row.name, part.name) << "the rows follow the part table's order";
        std::string layout = layout_of(part.fn);
        if (layout == row.layout && part.version == row.version) continue;
        auto row_for = [&](u32 version) {
            return "{\"" + std::string(part.name) + "\", " + std::to_string(version) + ", \"" + layout +
                   "\"},";
        };
        if (layout != row.layout && part.version == row.version)
            ADD_FAILURE() << "the layout of the part " << part.name
                          << " changed: raise its version in kParts (runtime/tools/state_parts.cpp) and make "
                             "its row here\n    "
                          << row_for(part.version + 1);
        else
            ADD_FAILURE() << "the part " << part.name
                          << " has another version than its row: make the row\n    " << row_for(part.version);
    }
}

} // namespace statelayout
