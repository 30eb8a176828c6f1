// Whether a document is well-formed XML, as expat reads it: expat holds the whole of XML 1.0,
// where Qt's reader refuses some well-formed documents (element names past 4,096 characters).
#pragma once

#include <QByteArray>

#include <expat.h>

#include <memory>
#include <string>

// expat's error text and line for a document that is not well-formed; "" for one that is.
inline std::string XmlWellFormedError(const QByteArray& Bytes) {
    const std::unique_ptr<XML_ParserStruct, decltype(&XML_ParserFree)> parser(XML_ParserCreate("UTF-8"),
                                                                              &XML_ParserFree);
    if (!parser) return "no parser";
    if (XML_Parse(parser.get(), Bytes.constData(), int(Bytes.size()), XML_TRUE) == XML_STATUS_OK) return "";
    return std::string(XML_ErrorString(XML_GetErrorCode(parser.get()))) + " at line " +
           std::to_string(XML_GetCurrentLineNumber(parser.get()));
}
