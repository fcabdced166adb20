#pragma once

namespace lumivex {

// A screen that closes itself once its support mail has been handed over.
class MailComposeDelegate {
  public:
    virtual ~MailComposeDelegate() = default;
    virtual void mailComposerDidFinish() = 0;
};

} // namespace lumivex
