#pragma once
// XML documents from data files, and the settings document behind config.xml.
#include <string>

#include <tinyxml.h>

// Fills a document from a data file: loose file first, then the archives.
bool LoadXml(TiXmlDocument* document, const std::string& name);

class cXmlSettings {
 public:
  bool Load(const std::string& name);
  void Save(const std::string& name);

  int GetInt(const std::string& attribute, const std::string& element) const;
  double GetFloat(const std::string& attribute, const std::string& element) const;
  bool GetBool(const std::string& attribute, const std::string& element) const;
  // True when the element and the attribute both exist.
  bool Has(const std::string& attribute, const std::string& element) const;

  void SetInt(int value, const std::string& attribute, const std::string& element);
  void SetFloat(float value, const std::string& attribute, const std::string& element);
  void SetBool(bool value, const std::string& attribute, const std::string& element);

  TiXmlDocument& Document() { return document_; }
  TiXmlElement* Root() const { return root_; }

 private:
  TiXmlElement* FindElement(const std::string& element) const;
  TiXmlElement* MakeElement(const std::string& element);

  TiXmlDocument document_;
  TiXmlElement* root_ = nullptr;
};
