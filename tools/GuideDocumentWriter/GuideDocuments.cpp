// The library's only source: its content is the guide documents, added as Qt resources.
namespace lumivex {
int guideDocumentsLinked = 1;
} // namespace lumivex
