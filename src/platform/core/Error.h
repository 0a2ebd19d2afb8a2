#pragma once

#include <QList>
#include <QString>
#include <exception>

/// One error of the database provider, as the error log lists them.
struct ProviderError
{
    long number = 0;
    QString description;
    QString nativeError;
    QString source;
    QString sqlState;
};

/// The error every layer raises: a number, where it came from and what happened, plus the
/// provider errors behind it when the database refused something.
class Error : public std::exception
{
public:
    Error(long number, QString source, QString description, QList<ProviderError> providerErrors = {});

    long number() const { return m_number; }
    QString source() const { return m_source; }
    QString description() const { return m_description; }
    const QList<ProviderError> &providerErrors() const { return m_providerErrors; }
    const char *what() const noexcept override { return m_what.constData(); }

private:
    long m_number;
    QString m_source;
    QString m_description;
    QList<ProviderError> m_providerErrors;
    QByteArray m_what;
};

/// Error numbers raised by the platform layers: fixed numbers that callers and the error log
/// test for, kept apart from the numbers of the program's own errors.
namespace ErrorNumber {
constexpr long DatabaseFailure = -2147467259;   // the provider refused a statement
constexpr long NoCurrentRecord = 3021;          // EOF or BOF is true, or the row was deleted
constexpr long ItemNotFound = 3265;             // no field of that name
constexpr long ObjectClosed = 3704;             // operation on a closed recordset
constexpr long InvalidArgument = 3001;          // bad criteria, bookmark, argument
constexpr long UpdateConflict = -2147217864;    // row changed by someone else since it was read
constexpr long ProcedureNotFound = -2147217900; // no stored procedure of that name
constexpr long NotImplemented = -2147467263;    // a named procedure whose body is not built yet
} // namespace ErrorNumber
