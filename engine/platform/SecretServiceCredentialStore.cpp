/*
 * Stores, reads and clears secrets through libsecret's synchronous password calls, with the
 * application name as an attribute that keeps this program's entries apart from others. Connect
 * probes the service once and keeps no connection object. Later calls each pass a GError to
 * Report, which turns it into the answer, so success means that no error was set.
 */
#include "engine/platform/SecretServiceCredentialStore.h"

#include <libsecret/secret.h>

#include <cstdlib>

#include "engine/core/Log.h"

namespace engine {

namespace {

// With no schema flags the schema name takes part in matching too, so changing it or an attribute
// name would hide secrets already stored.
const SecretSchema& Schema() {
  static const SecretSchema schema = {"org.ringbound.Credential",
                                      SECRET_SCHEMA_NONE,
                                      {{"application", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                       {"name", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                       {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
                                      0,
                                      nullptr,
                                      nullptr,
                                      nullptr,
                                      nullptr,
                                      nullptr,
                                      nullptr,
                                      nullptr};
  return schema;
}

// Logs the failure's message (the service's words, never a value) and frees it.
bool Report(GError* error, std::string_view what) {
  if (error == nullptr) return true;
  Log::Warning("Failed to " + std::string(what) + " in the secret service: " + error->message);
  g_error_free(error);
  return false;
}

}  // namespace

std::unique_ptr<SecretServiceCredentialStore> SecretServiceCredentialStore::Connect(
    std::string application) {
  // Without a session bus libsecret would try to start one; a game must not.
  const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  // An empty address counts as unset.
  if (bus == nullptr || *bus == '\0') return nullptr;
  GError* error = nullptr;
  SecretService* service = secret_service_get_sync(SECRET_SERVICE_OPEN_SESSION, nullptr, &error);
  if (service == nullptr) {
    if (error != nullptr) g_error_free(error);
    return nullptr;
  }
  // The service was only a probe: the password calls find it themselves, so this reference is
  // given back.
  g_object_unref(service);
  return std::unique_ptr<SecretServiceCredentialStore>(
      new SecretServiceCredentialStore(std::move(application)));
}

bool SecretServiceCredentialStore::Set(std::string_view name, std::string_view value) {
  // A string_view need not end in a null character, which the C calls rely on, hence the copies.
  const std::string n(name);
  const std::string v(value);
  const std::string label = application_ + " " + n;
  GError* error = nullptr;
  // The attributes follow as name and value pairs up to the closing nullptr. Storing under the
  // same pair again replaces the earlier secret.
  secret_password_store_sync(&Schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), v.c_str(),
                             nullptr, &error, "application", application_.c_str(), "name",
                             n.c_str(), nullptr);
  return Report(error, "store a secret");
}

std::optional<std::string> SecretServiceCredentialStore::Get(std::string_view name) const {
  const std::string n(name);
  GError* error = nullptr;
  gchar* value = secret_password_lookup_sync(&Schema(), nullptr, &error, "application",
                                             application_.c_str(), "name", n.c_str(), nullptr);
  // A name with no secret gives null and no error, so it answers nullopt without a warning; a
  // failure answers the same but is logged.
  if (!Report(error, "read a secret") || value == nullptr) return std::nullopt;
  std::string out(value);
  // Freed with libsecret's own call, which also wipes the memory; the copy must be made before it.
  secret_password_free(value);
  return out;
}

bool SecretServiceCredentialStore::Delete(std::string_view name) {
  const std::string n(name);
  GError* error = nullptr;
  // The call's own result is false when nothing matched, so only the error is judged and deleting
  // an absent name succeeds.
  secret_password_clear_sync(&Schema(), nullptr, &error, "application", application_.c_str(),
                             "name", n.c_str(), nullptr);
  return Report(error, "delete a secret");
}

bool SecretServiceCredentialStore::Clear() {
  GError* error = nullptr;
  // Without the name attribute this matches the application's unlocked secrets under any name.
  secret_password_clear_sync(&Schema(), nullptr, &error, "application", application_.c_str(),
                             nullptr);
  return Report(error, "clear the secrets");
}

}  // namespace engine
