/*
 * Maps an errno value to a fixed German phrase through one switch, with a fallback that names the
 * number.
 */
#include "platform/SystemErrorPhrase.h"

#include <cerrno>

namespace tesselino {

std::string SystemErrorPhrase(int error)
{
    switch (error) {
    // Zero is not a failure code of errno, so it gets a generic phrase instead of the numbered
    // fallback.
    case 0: return "Unbekannter Fehler";
    case ENOSPC: return "Auf dem Datenträger ist kein Platz mehr frei";
    case EDQUOT: return "Ihr Speicherplatz-Kontingent ist erschöpft";
    // Related numbers share one phrase, as EACCES and EPERM do here.
    case EACCES:
    case EPERM: return "Zugriff verweigert: Ihnen fehlen die nötigen Rechte";
    case EROFS: return "Der Datenträger ist schreibgeschützt";
    case ENAMETOOLONG: return "Der Name ist zu lang";
    case ENOTDIR: return "Ein Teil des Pfads ist kein Ordner, sondern eine Datei";
    case EISDIR: return "An dieser Stelle liegt ein Ordner";
    case ENOENT: return "Die Datei oder der Ordner existiert nicht";
    case EEXIST: return "Dieser Name ist bereits vergeben";
    case ENOTEMPTY: return "Der Ordner ist nicht leer";
    case ELOOP: return "Der Pfad enthält zu viele symbolische Verknüpfungen";
    case EIO: return "Ein Lese- oder Schreibfehler des Geräts ist aufgetreten";
    case EMFILE:
    case ENFILE: return "Es sind zu viele Dateien geöffnet";
    case EBUSY:
    case ETXTBSY: return "Die Datei wird gerade benutzt";
    case EFBIG: return "Die Datei ist zu groß";
    }
    // Any other number, for example 1234, gives "Unbekannter Systemfehler (Nummer 1234)".
    return "Unbekannter Systemfehler (Nummer " + std::to_string(error) + ")";
}

}  // namespace tesselino
