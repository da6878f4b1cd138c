// What is kept from one run or one row to the next must never show in the next: a unidirectional
// query writes every row into the same record, and a statement run again binds the parameter list
// it is given now, whatever list it was bound from before.
#include "DbFixture.h"
#include "rtl/Exceptions.h"
#include <algorithm>
#include <string>
#include <vector>

namespace {
// Each column cycles through its own kinds of value at its own pace, so that every kind follows
// every other one: the column's own type, a value of another type, NULL, and for the texts one
// too long to be kept in the column's pieces.
std::string CellText(int row, int column) {
    const int pace[] = {3, 4, 5, 2, 7};
    switch ((row / pace[column]) % 3 + (column == 4 ? (row % 2) * 3 : 0)) {
    case 0: // its own type
        return column == 0   ? std::to_string(row * 7)
               : column == 1 ? std::to_string(row) + ".25"
               : column == 2 ? "'2024-02-" + std::to_string(10 + row % 18) + " 08:30:00'"
                             : "'texto " + std::to_string(row) + "'";
    case 1: // another type
        return column == 0 ? "'abc'" : column == 1 ? "'x" + std::to_string(row) + "'" : std::to_string(row);
    case 3:
        return "'" + std::string(20000 + static_cast<size_t>(row), static_cast<char>('a' + row % 26)) + "'";
    default:
        return "NULL";
    }
}
} // namespace

TEST_F(SqliteDbFixture, ARecordReadForwardShowsNothingOfTheRowBefore) {
    Exec("CREATE TABLE MIXED (ID INTEGER, N NUMBER(9), R NUMBER(15,2), D DATE, T VARCHAR2(20), "
         "L VARCHAR2(20))");
    const int rows = 60;
    for (int row = 0; row < rows; ++row) {
        std::string values = std::to_string(row);
        for (int column = 0; column < 5; ++column)
            values += ", " + CellText(row, column);
        Exec("INSERT INTO MIXED VALUES (" + values + ")");
    }
    // The buffered query reads each row into a record of its own: the forward one must agree.
    TQuery buffered, forward;
    for (TQuery* q : {&buffered, &forward}) {
        q->DatabaseName = "Data_Base";
        q->SQL.SetText("SELECT N, R, D, T, L, N + 0 EN, T || '' ET FROM MIXED ORDER BY ID");
        q->UniDirectional = q == &forward;
        q->Open();
    }
    int read = 0;
    for (; !forward.Eof(); forward.Next(), buffered.Next(), ++read) {
        ASSERT_FALSE(buffered.Eof());
        for (int f = 0; f < forward.FieldCount(); ++f) {
            const std::string what = forward.Fields()[f]->FieldName + " row " + std::to_string(read);
            const Variant want = buffered.Fields()[f]->Value(), have = forward.Fields()[f]->Value();
            ASSERT_TRUE(want == have) << what << ": " << VarToStr(want) << " / " << VarToStr(have);
            ASSERT_EQ(buffered.Fields()[f]->IsNull(), forward.Fields()[f]->IsNull()) << what;
            ASSERT_EQ(buffered.Fields()[f]->AsString(), forward.Fields()[f]->AsString()) << what;
        }
    }
    EXPECT_EQ(rows, read);
    EXPECT_TRUE(buffered.Eof() || (buffered.Next(), buffered.Eof()));
}

TEST_F(SqliteDbFixture, AStatementRunAgainBindsTheListItIsGivenNow) {
    Exec("CREATE TABLE PAR (A VARCHAR2(10), B VARCHAR2(10), C VARCHAR2(10))");
    DbConnection& connection = db->Connection();
    const char* insert = "INSERT INTO PAR (A, B, C) VALUES (:A, :B, :C)";
    TParams params;
    for (const char* name : {"A", "B", "C"})
        params.CreateParam(ftString, name).SetAsString(std::string("1") + name);
    std::unique_ptr<DbCursor> cursor = connection.Execute(insert, params);
    ASSERT_TRUE(connection.Rerunnable(*cursor));

    // Each run: the names of the list (in its order), then the row the run must write, or the
    // message it must fail with.
    struct Run {
        std::vector<std::string> names;
        std::string want;
    };
    const Run runs[] = {
        {{"A", "B", "C"}, "2A 2B 2C"},
        {{"C", "B", "A"}, "3A 3B 3C"}, // another order: found by name
        {{"c", "a", "b"}, "4a 4b 4c"}, // names without regard to case
        {{"A", "B", "X"}, "Parameter 'C' not found"},
        {{"C", "A", "B", "C"}, "6A 6B 6C"},  // the first of a name (the second is 6C*)
        {{"B", "B", "A", "C"}, "7A 7B* 7C"}, // the one at the statement's position first
        {{"A", "B", "C"}, "8A 8B 8C"},
        {{"A", "B"}, "Parameter 'C' not found"},
    };
    int round = 2;
    for (const Run& run : runs) {
        TParams now;
        for (size_t k = 0; k < run.names.size(); ++k) { // a name listed again takes a * per time
            const std::string& name = run.names[k];
            const auto before = std::count(run.names.begin(), run.names.begin() + k, name);
            now.CreateParam(ftString, name)
                .SetAsString(std::to_string(round) + name + std::string(static_cast<size_t>(before), '*'));
        }
        if (run.want.starts_with("Parameter")) {
            try {
                connection.Rerun(*cursor, now);
                ADD_FAILURE() << "ran with " << run.names.size() << " parameters";
            } catch (const EDatabaseError& e) {
                EXPECT_EQ(run.want, e.Message());
            }
        } else {
            ASSERT_TRUE(connection.Rerun(*cursor, now));
            EXPECT_EQ(Scalar("SELECT A || ' ' || B || ' ' || C FROM PAR WHERE A LIKE '" +
                             std::to_string(round) + "%'")
                          .AsString(),
                      run.want)
                << round;
        }
        ++round;
    }
    // A name changed in place in the same list is seen too.
    TParams same;
    for (const char* name : {"A", "B", "C"})
        same.CreateParam(ftString, name).SetAsString("10");
    ASSERT_TRUE(connection.Rerun(*cursor, same));
    same[2].Name = "D";
    EXPECT_THROW(connection.Rerun(*cursor, same), EDatabaseError);
    same[2].Name = "C";
    same[0].SetAsString("11");
    ASSERT_TRUE(connection.Rerun(*cursor, same));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM PAR WHERE A = '11' AND C = '10'").AsInteger(), 1);
}
