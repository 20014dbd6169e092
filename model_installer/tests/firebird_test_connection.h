/*
 * Loads the driver library and wraps its C function table so that a test can drive one connection
 * with C++ strings. Construction starts a driver and creates a connection, throwing if either
 * fails; after that, calls hand back the driver's status for the test to check. Options are set
 * first, then Connect, then statements and transactions, with Error giving the text after a
 * failure.
 */
#pragma once

#include <dlfcn.h>

#include <stdexcept>
#include <string>

#include "dbx_driver.h"

// The Firebird driver's entry point, from the library the build made, loaded as the installer's
// connection loads it.
inline DbxGetDriverFunc FirebirdDriverEntry() {
    // Loaded on the first call and never closed, so the function pointers in the table stay valid
    // for the whole process.
    static void* const library = ::dlopen(DBXFB_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (!library) throw std::runtime_error(::dlerror());
    return reinterpret_cast<DbxGetDriverFunc>(::dlsym(library, "getSQLDriverINTERBASE"));
}

// One connection of a driver started with the system's Firebird client, used through the C table
// only. Freed, with its driver, when this goes.
class TestConnection {
  public:
    TestConnection() {
        if (FirebirdDriverEntry()("libfbclient.so.2", "", &api_, &driver_) != DBX_OK) {
            throw std::runtime_error("the driver did not start");
        }
        // A constructor that throws gets no destructor call, so the driver already started is
        // freed here by hand.
        if (api_->createConnection(driver_, &connection_) != DBX_OK) {
            api_->freeDriver(driver_);
            throw std::runtime_error("the driver gave no connection");
        }
    }
    ~TestConnection() {
        api_->freeConnection(connection_);
        api_->freeDriver(driver_);
    }
    // A copy would free the same two handles a second time.
    TestConnection(const TestConnection&) = delete;
    TestConnection& operator=(const TestConnection&) = delete;

    DbxStatus Set(int32_t option, const std::string& text) {
        return api_->setTextOption(connection_, option, text.c_str());
    }
    DbxStatus Set(int32_t option, int32_t number) {
        return api_->setNumberOption(connection_, option, number);
    }
    // A std::string cannot carry a null pointer, so passing one needs its own method.
    DbxStatus SetNullText(int32_t option) {
        return api_->setTextOption(connection_, option, nullptr);
    }
    DbxStatus Connect(const std::string& database, const std::string& user = "SYSDBA",
                      const std::string& password = "") {
        return api_->connect(connection_, database.c_str(), user.c_str(), password.c_str());
    }
    DbxStatus StartTransaction() { return api_->startTransaction(connection_); }
    DbxStatus Commit() { return api_->commit(connection_); }
    DbxStatus Rollback() { return api_->rollback(connection_); }
    DbxStatus Execute(const std::string& sql, int64_t* rowsAffected = nullptr) {
        return api_->execute(connection_, sql.c_str(), rowsAffected);
    }
    DbxStatus Query(const std::string& sql, int64_t* values, size_t count) {
        return api_->queryIntegers(connection_, sql.c_str(), values, count);
    }
    DbxStatus Property(int32_t property, char* text, size_t size) {
        return api_->getTextProperty(connection_, property, text, size);
    }
    DbxStatus Property(int32_t property, int32_t* number) {
        return api_->getNumberProperty(connection_, property, number);
    }
    size_t ErrorMessage(char* buffer, size_t size) {
        return api_->errorMessage(connection_, buffer, size);
    }
    std::string Error() {
        // The first call, without a buffer, only asks for the length. For a message of 5
        // characters the second is given 6 bytes, the last being the string's own terminator.
        std::string text(ErrorMessage(nullptr, 0), '\0');
        ErrorMessage(text.data(), text.size() + 1);
        return text;
    }

  private:
    const DbxDriverApi* api_ = nullptr;
    DbxDriver* driver_ = nullptr;
    DbxConnection* connection_ = nullptr;
};
