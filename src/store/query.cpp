/*
 * Query runs its statement once, on Open, and copies every row into memory. From then on it serves
 * rows by position and does not touch the database again until the next Open. The field getters
 * find a column by name in any letter case and convert its value with the field_value.cpp
 * functions, using the column's declared type.
 */
#include "store/query.h"

#include "base/stringlib.h"
#include "store/field_value.h"

#include <stdexcept>

namespace scribwell {

Status Query::Open() {
    // Closing first means a failed Open leaves the query closed, with no rows.
    Close();
    Statement select(db_, sql_);
    SCRIBWELL_TRY(select.Prepared());
    // Rows are gathered in a local vector; a failing step returns at the check below before rows_
    // is replaced.
    std::vector<std::vector<FieldValue>> rows;
    Status status = Status::Ok();
    while (select.Step(&status)) {
        std::vector<FieldValue> row;
        for (int i = 0; i < select.ColumnCount(); ++i) {
            row.push_back(select.Column(i));
        }
        rows.push_back(std::move(row));
    }
    SCRIBWELL_TRY(status);
    names_.clear();
    types_.clear();
    for (int i = 0; i < select.ColumnCount(); ++i) {
        names_.push_back(select.ColumnName(i));
        types_.push_back(TypeFromDeclared(select.ColumnDeclaredType(i)));
    }
    rows_ = std::move(rows);
    open_ = true;
    return First();
}

void Query::Close() {
    open_ = false;
    rows_.clear();
    eof_ = true;
    position_ = 0;
}

Status Query::First() {
    if (!open_) {
        return Status::Fail("Cannot perform this operation on a closed query");
    }
    position_ = 0;
    eof_ = rows_.empty();
    return Status::Ok();
}

Status Query::Next() {
    if (!open_) {
        return Status::Fail("Cannot perform this operation on a closed query");
    }
    // Next on the last row only sets eof_, so position_ stays on a real row. With 3 rows, Next at
    // position 2 gives 3 >= 3, which is the end.
    if (position_ + 1 >= rows_.size()) {
        eof_ = true;
    } else {
        ++position_;
    }
    return Status::Ok();
}

std::size_t Query::FieldIndex(std::string_view field) const {
    const std::string wanted = LowerAscii(field);
    for (std::size_t i = 0; i < names_.size(); ++i) {
        if (LowerAscii(names_[i]) == wanted) {
            return i;
        }
    }
    throw std::invalid_argument("Field '" + std::string(field) + "' not found in query");
}

const FieldValue& Query::Current(std::size_t index) const {
    static const FieldValue kNull;
    // A closed or empty query reads a shared null, so its getters give empty text, 0, false or no
    // date. Close keeps names_ and types_, so field names still resolve after it.
    return open_ && !rows_.empty() ? rows_[position_][index] : kNull;
}

bool Query::IsNull(std::string_view field) const {
    return std::holds_alternative<std::monostate>(Current(FieldIndex(field)));
}

std::string Query::Text(std::string_view field) const {
    const std::size_t index = FieldIndex(field);
    return ValueText(Current(index), types_[index]);
}

std::int64_t Query::Integer(std::string_view field) const { return ValueInteger(Current(FieldIndex(field))); }

bool Query::Boolean(std::string_view field) const { return ValueBoolean(Current(FieldIndex(field))); }

std::optional<std::chrono::year_month_day> Query::Date(std::string_view field) const {
    return ValueDate(Current(FieldIndex(field)));
}

}  // namespace scribwell
