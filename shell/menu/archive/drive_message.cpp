/*
 * Picks the text and colour of a refusal by DOS error number. Access denied shows the prefix
 * whole, colon included, and the other texts only its first character; an empty prefix just leaves
 * the letter out.
 */
#include "shell/menu/archive/drive_message.h"

#include "base/colours.h"
#include "host/dos/errors.h"

namespace menu {

DriveMessage DriveWriteMessage(int dosError, const std::string& drivePrefix) {
  std::string letter = drivePrefix.substr(0, 1);
  switch (dosError) {
    case dos::kErrAccessDenied:
      return {"Can not WRITE to this Drive, " + drivePrefix, base::kWhite};
    case dos::kErrBadFormat:
    case dos::kErrHardwareFailure:
      return {"Drive " + letter + " Not Formated!!", base::kWhite};
    case dos::kErrWriteProtected:
      return {"Drive " + letter + " Is Write Protected!!", base::kWhite};
    case dos::kErrDriveNotReady:
      return {"Drive " + letter + " Not Ready!!", base::kWhite};
    default:
      return {"Error Writing To Drive " + letter, base::kYellow};
  }
}

}  // namespace menu
