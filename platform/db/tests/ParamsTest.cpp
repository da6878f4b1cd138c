/*
 * Checks how named parameters are read out of SQL text, found by name and bound. ParseParamNames
 * is tested on text alone, while the other tests open queries on the fixture's database. One of
 * those runs on SQLite only, because it asks typeof which type a value arrived with.
 */
#include "db/Params.h"
#include "DbFixture.h"
#include "rtl/Exceptions.h"

class ParamsTest : public DbFixture {};

TEST(ParseParamNames, SkipsQuotesAndCommentsAndListsEachNameOnce) {
    // A name listed once keeps its first spelling: :Id followed by :ID gives "Id" alone.
    struct Case {
        const char* sql;
        std::vector<std::string> names;
    } cases[] = {
        {"select * from t where a = :A and b = :b", {"A", "b"}},
        {"where x = :1", {"1"}},
        {"where a = :Id or b = :ID", {"Id"}},
        {"where a = ':not' and \"col:x\" = :real", {"real"}},
        {"/* :hidden */ select :shown -- :trailing\n from dual", {"shown"}},
        {"begin x := 1; y::z; end; :p", {"p"}},
        {"WHERE x.\"Código\" = :Código", {"Código"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseParamNames(c.sql), c.names) << c.sql;
}

TEST_P(ParamsTest, ParametersAreFoundWithoutRegardToCaseAndBoundInEveryPlace) {
    TQuery q;
    q.DatabaseName = "Data_Base";
    q.SQL.Add("SELECT COUNT(*) FROM ESPECIE WHERE ID >= :Id AND ID <= :id + 1");
    ASSERT_EQ(q.ParamCount(), 1);
    q.ParamByName("ID").SetAsInteger(2);
    q.Open();
    // With 2 bound in both places the range is 2 to 3, hence two rows.
    EXPECT_EQ(q.Fields()[0]->AsInteger(), 2);
    EXPECT_THROW(q.ParamByName("missing"), EDatabaseError);

    // Changing the text keeps the values of parameters that keep their name.
    q.SQL.SetText("SELECT DESCRICAO FROM ESPECIE WHERE ID = :ID");
    EXPECT_FALSE(q.Active());
    q.Open();
    // The value 2 set before the text changed is still bound.
    EXPECT_EQ(q.Fields()[0]->AsString(), "Carteira");
}

TEST_F(SqliteDbFixture, ParameterDataTypeDecidesHowTheValueIsBound) {
    TQuery q;
    q.DatabaseName = "Data_Base";
    q.SQL.SetText("SELECT :p + 0, typeof(:p)");
    q.ParamByName("p").DataType = ftFloat;
    q.ParamByName("p").SetValue("12,5"); // text with the host's decimal comma
    q.Open();
    EXPECT_EQ(q.Fields()[0]->AsFloat(), 12.5);
    EXPECT_EQ(q.Fields()[1]->AsString(), "real");

    q.Close();
    q.ParamByName("p").SetAsString("");
    q.Open();
    EXPECT_EQ(q.Fields()[1]->AsString(), "null"); // the empty text is NULL

    TQuery unbound;
    unbound.DatabaseName = "Data_Base";
    unbound.SQL.SetText("SELECT :never");
    // A parameter never given a value makes Open fail instead of running as NULL.
    EXPECT_THROW(unbound.Open(), EDatabaseError);
}

INSTANTIATE_FOR_EACH_ENGINE(ParamsTest);
