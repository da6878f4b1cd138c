#pragma once
// The library's data module: the database every query names ("Data_Base"), bound to the host's
// session by DBSync; the language dispatcher the translated forms link to; the grid texts; the grid
// style sheets.
#include "vcl/DataModule.h"

class TDatabase;
class TsiLangDispatcher;
class TcxLocalizer;
class TcxStyleRepository;
class TcxStyle;
class TcxGridTableViewStyleSheet;
class TcxGridBandedTableViewStyleSheet;
class TImageList;

class TDataModule_Library : public TDataModule {
  public:
    explicit TDataModule_Library(TComponent* owner = nullptr);
    std::string ClassName() const override { return "TDataModule_Library"; }

    TsiLangDispatcher* siLangDispatcher_Main;
    TDatabase* Database1;
    TImageList* imageListVeiculos;
    TImageList* ImageListCheckListVeiculos;
    TImageList* ImageListPneus;
    TcxLocalizer* cxLocalizer;
    TcxStyleRepository* Main_StyleRepository;
    TcxStyle* cxStyles[24]; // cxStyle1 ... cxStyle23 at their numbers
    TcxGridTableViewStyleSheet* Default;
    TcxGridBandedTableViewStyleSheet* Default2;

    void SetEmpresa(double codigo_empresa);
    void DataModuleCreate(TObject* sender);
    void Database1AfterConnect(TDatabase* sender);

    // The grid texts file beside the executable of the running program (the host); empty when that
    // cannot be told.
    std::string TranslationFilePath() const;

  private:
    void CreateStyles();
};

extern TDataModule_Library* DataModule_Library;

// The role password is a deployment setting: the environment variable KARVO_ROLE_PASSWORD.
std::string RolePasswordSetting();
