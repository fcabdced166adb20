#pragma once

#include "Manager/CoreData/CoreDataManager.h"
#include "Support/TestSupport.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace lumivex::testing {

// What the fatal handler throws in tests, so that a stop can be seen instead of an abort.
struct StoreStopped : std::runtime_error {
    explicit StoreStopped(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// Raw access to a store file, past the app's own code: to plant odd rows or break things.
class RawStore {
  public:
    explicit RawStore(const QString& path);
    ~RawStore();
    void exec(const std::string& sql);
    std::int64_t integer(const std::string& sql);
    // One column of every row (the first unless told), NULL as "<null>".
    std::vector<QString> texts(const std::string& sql, int column = 0);

  private:
    struct sqlite3* db_ = nullptr;
};

// A store of its own in a temporary folder, on the virtual clock, with stops observable.
class StoreTest : public VirtualClockTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    CoreDataManager& store() { return *store_; }
    // Closes the store and opens the same file again, as a new launch would.
    void reopen();

    std::vector<SaveWifi> wifiHistory();
    std::vector<SaveBLE> bleHistory();

    QString storePath;
    std::unique_ptr<CoreDataManager> store_;
};

QByteArray fileBytes(const QString& path);

} // namespace lumivex::testing
