#include "document_messages.h"

#include "platform/user_interface.h"

DocumentMessage linkCheckMessage(const std::string& url, const CheckResult& result)
{
    if (result.available)
        return {url + "\nis available and has title\n" + result.pageTitle, UserInterface::Exclamation};
    return {url + "\nis not available.", UserInterface::Stop};
}

DocumentMessage directoryNotCreatedMessage(const std::string& path)
{
    return {"Faild to create\n" + path, UserInterface::Exclamation};
}
