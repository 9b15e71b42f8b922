/*
 * Builds the texts and message kinds shown to the user for link checks and file errors; nothing
 * here displays them.
 */
#include "document_messages.h"

#include "platform/user_interface.h"

DocumentMessage linkCheckMessage(const std::string& url, const CheckResult& result)
{
    if (result.available)
        return {url + "\nis available and has title\n" + result.pageTitle, UserInterface::Exclamation};
    return {url + "\nis not available.", UserInterface::Stop};
}

std::string checkStatusText(const CheckResult& result)
{
    // A status of zero or less counts as none and shows as nothing: available with 200 gives "OK
    // 200", with 0 just "OK".
    const std::string status = result.httpStatus > 0 ? std::to_string(result.httpStatus) : "";
    if (result.available)
        return status.empty() ? "OK" : "OK " + status;
    // A failure by HTTP status shows the bare number, such as "404".
    if (result.errorKind == CheckError::httpStatus)
        return status;
    // Unavailable with no error kind reads "not available"; every other kind uses its name.
    return result.errorKind == CheckError::none ? "not available" : checkErrorName(result.errorKind);
}

std::string checkErrorName(CheckError error)
{
    switch (error) {
    case CheckError::none: return "";
    case CheckError::httpStatus: return "HTTP status";
    case CheckError::timedOut: return "timed out";
    case CheckError::deadline: return "deadline";
    case CheckError::refused: return "refused";
    case CheckError::dns: return "DNS";
    case CheckError::redirectLoop: return "redirect loop";
    case CheckError::badRedirect: return "bad redirect";
    case CheckError::tls: return "TLS";
    case CheckError::badUrl: return "bad URL";
    case CheckError::unsupportedScheme: return "unsupported scheme";
    case CheckError::headersTooLarge: return "headers too large";
    case CheckError::decodeError: return "decode error";
    case CheckError::closed: return "closed";
    case CheckError::badResponse: return "bad response";
    case CheckError::notFound: return "not found";
    case CheckError::empty: return "empty";
    case CheckError::failed: return "failed";
    }
    // A value matching no case above reads as "failed".
    return "failed";
}

DocumentMessage fileErrorMessage(const FileError& error, DocumentHost::FileOperation operation)
{
    std::string reason = error.reason;
    // Only an ASCII lowercase first letter is raised: "no such file" becomes "No such file".
    if (!reason.empty() && reason[0] >= 'a' && reason[0] <= 'z')
        reason[0] = static_cast<char>(reason[0] - 'a' + 'A');
    const char* what =
        operation == DocumentHost::FileOperation::Open ? "Cannot open the file\n" : "Cannot save the file\n";
    // Three lines: what failed, the path, then the reason.
    return {what + error.path + "\n" + reason, UserInterface::Exclamation};
}

std::string changedOnDiskQuestion(const std::string& path)
{
    return path + " was changed by another program since it was opened. Overwrite it?";
}

DocumentMessage favoritesFolderMissingMessage(const std::string& path)
{
    return {"The Favorites folder " + path + " does not exist.", UserInterface::Exclamation};
}

DocumentMessage directoryNotCreatedMessage(const std::string& path)
{
    return {"Faild to create\n" + path, UserInterface::Exclamation};
}
