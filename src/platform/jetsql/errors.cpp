/*
 * Turns an error number into the error a caller throws. A private switch picks the message for the
 * number, and syntaxError joins that message to the same number and a fixed source name. The
 * optional detail is the name or expression that some messages quote; the others leave it out.
 * Nothing is kept between calls, and the error is returned, not thrown, so raising it is up to the
 * caller.
 */
#include "jetsql/errors.h"

namespace jetsql {

namespace {

std::string describe(int number, const std::string& d) {
  switch (number) {
    case 3061:
      // A fixed text: the detail is not used, and the count reads 1 for whatever name was not
      // found.
      return "Too few parameters. Expected 1.";
    case 3075:
      return "Syntax error (missing operator) in query expression '" + d + "'.";
    case 3078:
      return "The Jet database engine cannot find the input table or query '" + d +
             "'.  Make sure it exists and that its name is spelled correctly.";
    case 3079:
      return "The specified field '" + d +
             "' could refer to more than one table listed in the FROM clause of your SQL statement.";
    case 3085:
      return "Undefined function '" + d + "' in expression.";
    case 3103:
      return "Circular reference caused by '" + d + "'.";
    case 3127:
      return "The INSERT INTO statement contains the following unknown field name: '" + d +
             "'.  Make sure you have typed the name correctly, and try the operation again.";
    case 3125:
      return "'" + d +
             "' is not a valid name.  Make sure that it does not include invalid characters or punctuation "
             "and that it is not too long.";
    case 3128:
      return "Specify the table containing the records you want to delete.";
    case 3307:
      return "The number of columns in the two selected tables or queries of a union query do not match.";
    case 3073:
      return "Operation must use an updateable query.";
    case 3086:
      return "Could not delete from specified tables.";
    case 3464:
      // guarded in functions.cpp spells out this same sentence for conversions that fail inside
      // SQLite, so a change here has to be made there too.
      return "Data type mismatch in criteria expression.";
    case 3360:
      return "Query is too complex.";
    case 3129:
      return "Invalid SQL statement; expected 'DELETE', 'INSERT', 'PROCEDURE', 'SELECT', or 'UPDATE'.";
    case 3131:
      return "Syntax error in FROM clause.";
    case 3134:
      return "Syntax error in INSERT INTO statement.";
    case 3138:
      return "Syntax error in ORDER BY clause.";
    case 3141:
      return "The SELECT statement includes a reserved word or an argument name that is misspelled or "
             "missing, or the punctuation is incorrect.";
    case 3142:
      return "Characters found after end of SQL statement.";
    case 3144:
      return "Syntax error in UPDATE statement.";
    case 3289:
      return "Syntax error in CONSTRAINT clause.";
    case 3290:
      return "Syntax error in CREATE TABLE statement.";
    case 3293:
      return "Syntax error in ALTER TABLE statement.";
    case 3295:
      return "Syntax error in DROP TABLE or DROP INDEX statement.";
    case 3346:
      return "Number of query values and destination fields are not the same.";
    default:
      // A number without a case still gives an error: it keeps its number, and the detail is the
      // only part of the text that tells what went wrong.
      return "Syntax error in query. " + d;
  }
}

}  // namespace

// The number is passed on unchanged, so a caller can test it without reading the message.
dao::Error syntaxError(int number, const std::string& detail) {
  return dao::Error("DAO.Database", number, describe(number, detail));
}

}  // namespace jetsql
